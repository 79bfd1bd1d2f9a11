/*
 * Plays a puzzle location through touches, one press at a time, as a state machine run on each
 * tick. The run helper must first report its play step; then the code presses the start button,
 * waits until the game is playable and swaps pieces until the game is no longer active. A swap
 * takes two taps on separate ticks: a piece off its cell, then the piece lying on that cell. The
 * ring tool is pressed at most once, between two such taps, and the piece it interrupted is picked
 * again by name.
 */
#include "app/autoplay/minigames/PuzzleAutoplay.h"

#include "app/autoplay/LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/ViewController.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/puzzle/PuzzleElement.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/puzzle/PuzzleView.h"
#include "minigames/puzzle/RingHint.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "scene/SceneLayersManager.h"

using MiniGames::Puzzle::PuzzleElement;
using MiniGames::Puzzle::PuzzleGame;

namespace {
// The variable is never read; its initializer runs for the side effect of registering the factory
// under the puzzle type.
[[maybe_unused]] const bool puzzleAutoplayRegistered = LocationAutoplay::Register(
    MiniGameType::Puzzle,
    [](const std::string& location, int seed) { return std::make_unique<PuzzleAutoplay>(location, seed); });

void PuzzleAutoplayLog(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }
}  // namespace

PuzzleAutoplay::PuzzleAutoplay(std::string location, int seed) : run_(std::move(location), seed) {}

// Null when no controller exists or when its current game is of another kind, so callers test the
// result on every tick.
std::shared_ptr<PuzzleGame> PuzzleAutoplay::Game() const {
    return UniversalController::IsExists()
               ? std::dynamic_pointer_cast<PuzzleGame>(UniversalController::Instance()->Game)
               : nullptr;
}

void PuzzleAutoplay::Tick() {
    if (run_.Tick() != autoplay::PlayRun::Step::Play) return;
    // A press from an earlier tick is lifted before anything else, so two taps never share a tick.
    if (finger_.Release()) return;
    auto game = Game();
    switch (step_) {
        case Step::WaitPieces:
            if (autoplay::CloseTutorialMessage(finger_)) break;
            if (game && game->LoadFailed()) {
                engine::Debug::LogError("Autoplay: the puzzle's picture did not load");
                // A non-null game came from the controller, so the instance exists here.
                UniversalController::Instance()->ExitToMap(true);
                run_.Leave();
            } else if (game && PressStart(*game)) {
                step_ = Step::Dealing;
            }
            break;
        case Step::Dealing:
            if (game && game->Playable()) {
                PuzzleAutoplayLog("dealt " + std::to_string(game->Elements().size()) + " pieces, " +
                                  std::to_string(game->TilesX()) + " x " + std::to_string(game->TilesY()));
                step_ = Step::Playing;
            }
            break;
        case Step::Playing:
            if (!game || game->State() != MiniGame::MiniGameState::Active) {
                // The score is read while the game is still at hand; with no game or no score
                // layer it is reported as 0.
                run_.Ended(game && game->GetScoreLayer() ? static_cast<int>(game->GetScoreLayer()->Score()) : 0);
                break;
            }
            Play(*game);
            break;
    }
}

bool PuzzleAutoplay::PressRing(PuzzleGame& game) {
    if (ringPressed_ || !autoplay::PressToolButton(game, MiniGames::Puzzle::RingHint::Path, finger_)) return false;
    // Set only after the press went through, so a failed attempt can be repeated on a later turn.
    ringPressed_ = true;
    return true;
}

bool PuzzleAutoplay::PressStart(PuzzleGame& game) {
    auto* view = game.View();
    auto* button = view ? view->StartButton() : nullptr;
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    // The button is projected with the interface layer's camera, while the pieces use the main
    // camera.
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    // A non-null button implies a view, so the button test must stay ahead of the call on the
    // view.
    if (!button || !view->StartButtonShown() || !cam) return false;
    const auto p = cam->WorldToScreenPoint(button->transform()->position());
    finger_.Press({p.x, p.y});
    PuzzleAutoplayLog("start pressed");
    return true;
}

void PuzzleAutoplay::Play(PuzzleGame& game) {
    // A swap's pieces are still moving: the next tap waits for them.
    for (auto* p : game.Elements())
        if (p->State() == PuzzleElement::StateType::MoveToTile) return;
    auto* waiting = game.SelectedElement();
    // The ring marks the waiting piece and the one on its home cell; they are swapped next.
    if (waiting && !ringPressed_ && !waiting->IsTargetPositoin()) {
        auto* home = game.GetElement(waiting->TargetTileX(), waiting->TargetTileY());
        // Names are kept rather than pointers, and the piece is looked up again after the ring;
        // the second is empty when the home cell holds no piece.
        const std::string first = waiting->name(), second = home ? home->name() : std::string();
        if (PressRing(game)) {
            ringFirst_ = first;
            ringSecond_ = second;
            return;
        }
    }
    // Reached once the selection is gone after the ring press. If the piece is still selected, the
    // turn falls through to the ordinary second tap.
    if (!ringFirst_.empty() && !waiting) {
        for (auto* p : game.Elements())
            if (p->name() == ringFirst_ && p->State() == PuzzleElement::StateType::Idle && TapPiece(*p)) {
                PuzzleAutoplayLog("tapped " + ringFirst_ + ", marked by the ring with " + ringSecond_);
                first_ = ringFirst_;
                ringFirst_.clear();
                return;
            }
        ringFirst_.clear();  // it moved or went home: the play goes on as before
        return;
    }
    if (!waiting) {
        for (auto* p : game.Elements())
            if (p->State() == PuzzleElement::StateType::Idle && !p->IsTargetPositoin()) {
                if (TapPiece(*p)) first_ = p->name();
                return;
            }
        return;
    }
    auto* home = game.GetElement(waiting->TargetTileX(), waiting->TargetTileY());
    // A selected piece already on its own cell finds itself here, and a home piece that is not
    // idle is tried again next tick.
    if (!home || home == waiting || home->State() != PuzzleElement::StateType::Idle) return;
    if (!TapPiece(*home)) return;
    ++swaps_;
    // The swap that brings the last pieces home says so: the crash test counts from it.
    int away = 0;
    for (auto* p : game.Elements())
        if (p != waiting && p != home && !p->IsTargetPositoin()) ++away;
    // With the waiting piece on 0,0 and bound for 2,1, the tap falls on the piece at 2,1; both get
    // home only if that one belongs on 0,0.
    const bool both = home->TargetTileX() == waiting->TileX() && home->TargetTileY() == waiting->TileY();
    PuzzleAutoplayLog("swapped " + first_ + " and " + home->name() + (away == 0 && both ? ", the last swap" : ""));
}

bool PuzzleAutoplay::TapPiece(PuzzleElement& piece) {
    auto* cam = engine::Camera::main();
    if (!cam) {
        // Counts failed taps, so the warning comes on every 300th one instead of flooding the log.
        if (++waitFrames_ % 300 == 0) engine::Debug::LogWarning("Autoplay: no camera shows the puzzle");
        return false;
    }
    const auto p = cam->WorldToScreenPoint(piece.transform()->position());
    finger_.Press({p.x, p.y});
    return true;
}
