/*
 * Plays one bingo location by tapping cells, with run_ handling the way into the play and out of
 * it. Tick acts only while run_ reports the Play step: it first waits for the cards, then lifts
 * the finger, logs finished cards and hands over to Play. Play makes at most one press per call,
 * trying the explanation, the tutorial cell, the tool and the drawn cells in that order. Every
 * press goes through finger_ and sets waitFrames_, which spaces the presses out.
 */
#include "app/autoplay/minigames/BingoAutoplay.h"

#include "app/autoplay/LocationAutoplay.h"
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
// Registration happens as this constant is initialized, so no other code has to call it. The value
// itself is never read, hence maybe_unused.
[[maybe_unused]] const bool bingoAutoplayRegistered = LocationAutoplay::Register(
    MiniGameType::Bingo,
    [](const std::string& location, int seed) { return std::make_unique<BingoAutoplay>(location, seed); });

void BingoAutoplayLog(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

// CloseExplanation closes the message with this ID and no other; the message that goes with the
// tutorial cell has to stay open for TapTutorialCell.
const std::string ExplanationText = "ID_Text_Tutorial.TargetTutorialBingoMessage1";
// After a press, eight calls of Play just count down and the ninth looks for the next target.
// Ticks spent on lifting the finger come on top.
constexpr int TapGapFrames = 8;  // a player's pace between two marks
constexpr int MarksBeforeTool = 3;
}  // namespace

BingoAutoplay::BingoAutoplay(std::string location, int seed) : run_(std::move(location), seed) {}

// Null without a controller and also when the running game is not bingo. Asked anew each tick, so
// no game is kept alive between ticks.
std::shared_ptr<BingoGame> BingoAutoplay::Game() const {
    return UniversalController::IsExists() ? std::dynamic_pointer_cast<BingoGame>(UniversalController::Instance()->Game)
                                           : nullptr;
}

void BingoAutoplay::Tick() {
    if (run_.Tick() != autoplay::PlayRun::Step::Play) return;
    auto game = Game();
    if (!cardsSeen_) {
        if (game && game->Playable() && game->View() && !game->View()->Cards().empty()) {
            BingoAutoplayLog("bingo " + std::to_string(game->View()->Cards().size()) + " cards, " +
                             std::to_string(static_cast<int>(game->TimeAmount())) + " s");
            waitFrames_ = 0;
            cardsSeen_ = true;
        }
        return;
    }
    if (finger_.Release()) return;
    // Logged before the state check, so that a card whose completion ends the game still gets its
    // line.
    if (game) LogCards(*game);
    if (!game || game->State() != MiniGame::MiniGameState::Active) {
        // A game or score layer that is gone counts as score 0; a fraction is cut off.
        run_.Ended(game && game->GetScoreLayer() ? static_cast<int>(game->GetScoreLayer()->Score()) : 0);
        return;
    }
    Play(*game);
}

void BingoAutoplay::LogCards(BingoGame& game) {
    const auto& cards = game.View()->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card* c = cards[i].Get();
        // insert().second is true just the first time a card is seen complete, which keeps this
        // per-tick check to one line per card.
        if (c && c->IsFigureFound() && complete_.insert(c).second)
            BingoAutoplayLog("card " + std::to_string(i + 1) + " of " + std::to_string(cards.size()) + " complete" +
                             (complete_.size() == cards.size() ? ", the last card" : ""));
    }
}

void BingoAutoplay::Play(BingoGame& game) {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (CloseExplanation() || TapTutorialCell(game)) return;
    // While the tutorial waits for its cell, the draw has not begun.
    if (auto* step = MiniGames::Bingo::BingoTutorialStep::Instance(); step && step->IsActive()) return;
    // marks_ counts drawn cells only, not the tutorial cell. If the tool cannot be pressed, the
    // same call goes on to a drawn cell.
    if (marks_ >= MarksBeforeTool && !toolPressed_ && PressTool(game)) return;
    TapDrawnCell(game);
}

bool BingoAutoplay::CloseExplanation() {
    auto* window = TutorialMessage::Current();
    if (!window || window->State() != ViewController::WindowState::Visible || window->StringID() != ExplanationText)
        return false;
    engine::Vector2 at;
    if (!autoplay::InterfacePoint(window->closeButton.Get(window), at)) return false;
    finger_.Press(at);
    BingoAutoplayLog("closed the tutorial message " + window->StringID());
    waitFrames_ = TapGapFrames;
    return true;
}

bool BingoAutoplay::TapTutorialCell(BingoGame& game) {
    auto* step = MiniGames::Bingo::BingoTutorialStep::Instance();
    CardCell* cell = step && step->IsActive() ? step->Cell() : nullptr;
    // The arrow asks once the tutorial ball has stopped: its number is drawn then.
    if (tutorialTapped_ || !cell || cell->IsSelected() || !game.IsActiveNumber(cell->Number())) return false;
    // The cell is tapped only while a message is fully shown, the sign that the tutorial is asking
    // for it.
    auto* message = TutorialMessage::Current();
    if (!message || message->State() != ViewController::WindowState::Visible) return false;
    engine::Vector2 at;
    if (!autoplay::InterfacePoint(cell->gameObject(), at)) return false;
    // Set after the screen point was found, so a missing point leaves the tap to be tried again on
    // a later call.
    tutorialTapped_ = true;
    finger_.Press(at);
    BingoAutoplayLog("tapped the tutorial cell " + std::to_string(cell->Number()));
    waitFrames_ = TapGapFrames;
    return true;
}

// Takes the first match in card order, then cell order. If 12 is drawn and free on cards 1 and 3,
// card 1 is marked first and card 3 waits for a later call.
bool BingoAutoplay::TapDrawnCell(BingoGame& game) {
    const auto& cards = game.View()->Cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card* card = cards[i].Get();
        // Completed cards are skipped even if they still have free cells with drawn numbers.
        if (!card || card->IsFigureFound()) continue;
        for (CardCell* cell : card->GetFreeCells()) {
            if (!game.IsActiveNumber(cell->Number())) continue;
            engine::Vector2 at;
            // Without a screen point the search stops for this call instead of trying other cells.
            if (!autoplay::InterfacePoint(cell->gameObject(), at)) return false;
            finger_.Press(at);
            ++marks_;
            BingoAutoplayLog("marked " + std::to_string(cell->Number()) + " on card " + std::to_string(i + 1));
            waitFrames_ = TapGapFrames;
            return true;
        }
    }
    return false;
}

bool BingoAutoplay::PressTool(BingoGame& game) {
    using MiniGames::Bingo::RandomNumbersHint;
    // A negative count returns before toolPressed_ is set, so the question is asked again on the
    // next call.
    if (autoplay::HeldTools(game, RandomNumbersHint::Path) < 0) return false;
    toolPressed_ = true;  // tried once per play, held or not
    if (!autoplay::PressToolButton(game, RandomNumbersHint::Path, finger_)) return false;
    waitFrames_ = TapGapFrames;
    return true;
}
