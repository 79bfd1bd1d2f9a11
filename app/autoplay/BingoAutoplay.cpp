/*
 * Plays one bingo location from the town and back. Tick waits for the town, starts the location,
 * waits for the cards, then lets Play make at most one press a frame until the game is no longer
 * active, and last closes the completion window. Play ranks its choices: the tutorial message, the
 * tutorial's cell, the tool, then a drawn number. Each of these presses sets waitFrames_, which
 * spaces it from the next one, and finger_ is lifted at the top of the Playing state before
 * anything else is tried.
 */
#include "BingoAutoplay.h"

#include "LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/ViewController.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/bingo/BingoGame.h"
#include "minigames/bingo/BingoTools.h"
#include "minigames/bingo/BingoTutorialStep.h"
#include "minigames/bingo/BingoView.h"
#include "minigames/bingo/Card.h"
#include "minigames/bingo/CardCell.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "scene/SceneLayersManager.h"

using MiniGames::Bingo::BingoGame;
using MiniGames::Bingo::Card;
using MiniGames::Bingo::CardCell;

namespace {
// The variable exists for its initializer, which runs at program start and registers the factory
// for bingo locations; nothing reads the value.
[[maybe_unused]] const bool registered = LocationAutoplay::Register(
    MiniGameType::Bingo,
    [](const std::string& location, int seed) { return std::make_unique<BingoAutoplay>(location, seed); });

void Log(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

const std::string ExplanationText = "ID_Text_Tutorial.TargetTutorialBingoMessage1";
constexpr int TapGapFrames = 8;  // a player's pace between two marks
constexpr int MarksBeforeTool = 3;
}  // namespace

BingoAutoplay::BingoAutoplay(std::string location, int seed) : location_(std::move(location)), seed_(seed) {}

// Looked up anew on each call, so no pointer outlives the game. A missing controller, a missing
// game and a game of another type all give null, which leaves callers one test to make.
std::shared_ptr<BingoGame> BingoAutoplay::Game() const {
    return UniversalController::IsExists() ? std::dynamic_pointer_cast<BingoGame>(UniversalController::Instance()->Game)
                                           : nullptr;
}

void BingoAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown:
            if (autoplay::InTown() && !autoplay::ChooseAvatarWhenAsked() && ++waitFrames_ > 60) {
                // The state changes before the call, so that a callback made at once is not
                // overwritten by Starting. The callback holds this object's address, so the object
                // must live until the start has finished.
                state_ = State::Starting;
                autoplay::StartLocation(location_, false, seed_,
                                        [this](bool started) { state_ = started ? State::WaitCards : State::Done; });
            }
            break;
        case State::Starting:
            break;
        case State::WaitCards: {
            auto game = Game();
            if (game && game->Playable() && game->View() && !game->View()->Cards().empty()) {
                Log("bingo " + std::to_string(game->View()->Cards().size()) + " cards, " +
                    std::to_string(static_cast<int>(game->TimeAmount())) + " s");
                // The counter still holds 61 from the town; without the reset, Play would idle for
                // 61 frames first.
                waitFrames_ = 0;
                state_ = State::Playing;
            }
            break;
        }
        case State::Playing: {
            if (finger_.Release()) break;
            auto game = Game();
            // Cards are logged before the state is tested, so the card that ends the game is still
            // reported.
            if (game) LogCards(*game);
            if (!game || game->State() != MiniGame::MiniGameState::Active) {
                // The score is read while the game still exists, for the log line made when the
                // completion window shows.
                if (game && game->GetScoreLayer()) score_ = static_cast<int>(game->GetScoreLayer()->Score());
                state_ = State::WaitComplete;
                break;
            }
            Play(*game);
            break;
        }
        case State::WaitComplete:
            if (auto* window = completeWindow_.Visible()) {
                Log("won " + location_ + ", score " + std::to_string(score_));
                window->Close();
                state_ = State::WaitBack;
            }
            break;
        case State::WaitBack:
            if (autoplay::InTown()) state_ = State::Done;
            break;
        case State::Done:
            break;
    }
}

void BingoAutoplay::LogCards(BingoGame& game) {
    const auto& cards = game.View()->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card* c = cards[i].Get();
        // insert reports whether the card is new to the set, so a finished card is logged once.
        // With three cards, the third new entry makes the sizes equal and adds the last-card note.
        if (c && c->IsFigureFound() && complete_.insert(c).second)
            Log("card " + std::to_string(i + 1) + " of " + std::to_string(cards.size()) + " complete" +
                (complete_.size() == cards.size() ? ", the last card" : ""));
    }
}

void BingoAutoplay::Play(BingoGame& game) {
    // After a press with a gap of 8, one frame lifts the finger and eight count down, so the next
    // press comes ten frames after the last.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (CloseExplanation() || TapTutorialCell(game)) return;
    // While the tutorial waits for its cell, the draw has not begun.
    if (auto* step = MiniGames::Bingo::BingoTutorialStep::Instance(); step && step->IsActive()) return;
    // marks_ counts marks made by TapDrawnCell, not the tutorial's cell. When the tool cannot be
    // pressed, the same frame goes on to a drawn cell.
    if (marks_ >= MarksBeforeTool && !toolPressed_ && PressTool(game)) return;
    TapDrawnCell(game);
}

bool BingoAutoplay::CloseExplanation() {
    auto* window = TutorialMessage::Current();
    // Just this one explanation is closed here; other messages stay up, and TapTutorialCell needs
    // a visible one before it taps.
    if (!window || window->State() != ViewController::WindowState::Visible || window->StringID() != ExplanationText)
        return false;
    engine::Vector2 at;
    if (!autoplay::InterfacePoint(window->closeButton.Get(window), at)) return false;
    finger_.Press(at);
    Log("closed the tutorial message " + window->StringID());
    waitFrames_ = TapGapFrames;
    return true;
}

bool BingoAutoplay::TapTutorialCell(BingoGame& game) {
    auto* step = MiniGames::Bingo::BingoTutorialStep::Instance();
    CardCell* cell = step && step->IsActive() ? step->Cell() : nullptr;
    // The arrow asks once the tutorial ball has stopped: its number is drawn then.
    if (tutorialTapped_ || !cell || cell->IsSelected() || !game.IsActiveNumber(cell->Number())) return false;
    auto* message = TutorialMessage::Current();
    if (!message || message->State() != ViewController::WindowState::Visible) return false;
    engine::Vector2 at;
    if (!autoplay::InterfacePoint(cell->gameObject(), at)) return false;
    // Set together with the press, so the tutorial's cell is tapped once even if its selection
    // shows some frames later.
    tutorialTapped_ = true;
    finger_.Press(at);
    Log("tapped the tutorial cell " + std::to_string(cell->Number()));
    waitFrames_ = TapGapFrames;
    return true;
}

bool BingoAutoplay::TapDrawnCell(BingoGame& game) {
    const auto& cards = game.View()->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card* card = cards[i].Get();
        // Finished cards are skipped. On the others, the first free cell whose number is active is
        // taken, in card order, so one call makes one mark at most.
        if (!card || card->IsFigureFound()) continue;
        for (CardCell* cell : card->GetFreeCells()) {
            if (!game.IsActiveNumber(cell->Number())) continue;
            engine::Vector2 at;
            if (!autoplay::InterfacePoint(cell->gameObject(), at)) return false;
            finger_.Press(at);
            ++marks_;
            Log("marked " + std::to_string(cell->Number()) + " on card " + std::to_string(i + 1));
            waitFrames_ = TapGapFrames;
            return true;
        }
    }
    return false;
}

bool BingoAutoplay::PressTool(BingoGame& game) {
    using MiniGames::Bingo::RandomNumbersHint;
    auto* hud = game.MainPanelViewController.Get();
    const auto counters = game.HintLayer();
    // These returns come before toolPressed_ is set, so a panel that is not ready or a hint still
    // running means another try on a later frame.
    if (!hud || !counters || !game.HintManager() || game.HintManager()->IsProcess()) return false;
    const int count = counters->GetHintCount(RandomNumbersHint::Path);
    toolPressed_ = true;  // tried once per play, held or not
    if (count < 1) return false;
    for (const auto& e : hud->HintElements) {
        auto* button = e.Get();
        engine::Vector2 at;
        // The button is recognised by its object's name, which must equal the hint's Path.
        if (!button || button->gameObject()->name() != RandomNumbersHint::Path ||
            !autoplay::InterfacePoint(button->gameObject(), at))
            continue;
        finger_.Press(at);
        Log("pressed " + RandomNumbersHint::Path + ", " + std::to_string(count) + " held");
        waitFrames_ = TapGapFrames;
        return true;
    }
    return false;
}
