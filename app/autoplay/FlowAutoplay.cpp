/*
 * Plays one flow location from the town and back by dragging along each unfinished cable's valid
 * path. Tick starts the location, waits for a board with cables, and then calls Play each frame
 * while the game is active. Taps go through finger_, whereas a drag is fed directly as touch 0:
 * StartDrag fills drag_ with screen points and begins the touch, and Play moves it one point a
 * frame before ending it. The tool is tried once, after the first completed cable.
 */
#include "FlowAutoplay.h"

#include "LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/flow/Cell.h"
#include "minigames/flow/FlowGame.h"
#include "minigames/flow/ShowValidTubeHint.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "scene/SceneLayersManager.h"

using MiniGames::Flow::FlowGame;
using MiniGames::Flow::Tube;

namespace {
// Read by nothing; its initializer registers the factory for flow locations at program start.
[[maybe_unused]] const bool registered = LocationAutoplay::Register(
    MiniGameType::Flow,
    [](const std::string& location, int seed) { return std::make_unique<FlowAutoplay>(location, seed); });

void Log(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

// Frames to wait after the tool's press: it lays its cable after 0.5 s and ends 0.5 s after its start.
constexpr int ToolWaitFrames = 75;
}  // namespace

FlowAutoplay::FlowAutoplay(std::string location, int seed) : location_(std::move(location)), seed_(seed) {}

// Gives null when there is no controller, no game or a game of another type, so callers need a
// single test.
std::shared_ptr<FlowGame> FlowAutoplay::Game() const {
    return UniversalController::IsExists() ? std::dynamic_pointer_cast<FlowGame>(UniversalController::Instance()->Game)
                                           : nullptr;
}

void FlowAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown:
            if (autoplay::InTown() && !autoplay::ChooseAvatarWhenAsked() && ++waitFrames_ > 60) {
                // Set before the call, since a callback made at once would otherwise be
                // overwritten by Starting.
                state_ = State::Starting;
                autoplay::StartLocation(location_, false, seed_,
                                        [this](bool started) { state_ = started ? State::WaitBoard : State::Done; });
            }
            break;
        case State::Starting:
            break;
        case State::WaitBoard: {
            auto game = Game();
            if (game && game->Playable() && game->GetBoard() && !game->GetBoard()->Tubes.empty()) {
                const auto* board = game->GetBoard();
                Log("flow " + std::to_string(board->TilesX) + " x " + std::to_string(board->TilesY) + ", " +
                    std::to_string(board->Tubes.size()) + " cables" + (game->IsTutorial() ? ", tutorial" : ""));
                // Clears the 61 frames counted in the town, which Play would otherwise sit out as
                // a pause.
                waitFrames_ = 0;
                state_ = State::Playing;
            }
            break;
        }
        case State::Playing: {
            if (finger_.Release()) break;
            // Messages are left alone during a drag, so a tap on one does not mix with the touch
            // being dragged.
            if (!dragging_ && autoplay::CloseTutorialMessage(finger_)) break;
            auto game = Game();
            // Logged before the state is tested, so the cable that ends the game is reported too.
            if (game) LogCompletions(*game);
            if (!game || game->State() != MiniGame::MiniGameState::Active) {
                // A game that ends in mid-drag would otherwise leave touch 0 down, with no later
                // state to end it.
                if (dragging_) engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
                dragging_ = false;
                if (game && game->GetScoreLayer()) score_ = static_cast<int>(game->GetScoreLayer()->Score());
                state_ = State::WaitComplete;
                break;
            }
            Play(*game);
            break;
        }
        case State::WaitComplete:
            if (auto* window = complete_.Visible()) {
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

void FlowAutoplay::LogCompletions(FlowGame& game) {
    const auto* board = game.GetBoard();
    if (!board) return;
    // insert is true the first time a cable is seen completed, so each is logged once, and the
    // set's size after it gives the running number, such as 3 of 5.
    for (const auto& t : board->Tubes)
        if (t->State == Tube::StateType::Completed && completed_.insert(t.get()).second)
            Log("completed cable " + std::to_string(completed_.size()) + " of " + std::to_string(board->Tubes.size()) +
                (t->IsHinted ? ", laid by the tool" : ""));
}

void FlowAutoplay::Play(FlowGame& game) {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // A path of four cells takes five frames: the touch begins on the first cell, moves to the
    // other three one at a time, and ends on the last. last_ keeps the final point, because drag_
    // is empty by then.
    if (dragging_) {
        if (!drag_.empty()) {
            last_ = drag_.front();
            drag_.erase(drag_.begin());
            engine::Input::InjectTouch(0, last_, engine::TouchPhase::Moved);
        } else {
            engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
            dragging_ = false;
        }
        return;
    }
    if (!completed_.empty() && !toolPressed_ && PressTool(game)) return;
    // When no drag can start, nothing has changed and the next frame tries again.
    StartDrag(game);
}

bool FlowAutoplay::StartDrag(FlowGame& game) {
    auto* cam = engine::Camera::main();
    const auto* board = game.GetBoard();
    if (!cam || !board) return false;
    for (const auto& t : board->Tubes) {
        // Cables are taken in board order. One whose drag did not complete it is still unfinished,
        // so it is picked again. The test for an empty path also guarantees that drag_ has a first
        // point below.
        if (t->State == Tube::StateType::Completed || t->ValidPath().empty()) continue;
        drag_.clear();
        for (const auto* cell : t->ValidPath()) {
            const auto p = cam->WorldToScreenPoint(cell->transform()->position());
            drag_.push_back({p.x, p.y});
        }
        last_ = drag_.front();
        drag_.erase(drag_.begin());
        // The first point leaves drag_ before this, so the moves start at the second cell and the
        // touch does not stay a frame on the first.
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
        dragging_ = true;
        return true;
    }
    return false;
}

bool FlowAutoplay::PressTool(FlowGame& game) {
    using MiniGames::Flow::ShowValidTubeHint;
    auto* hud = game.MainPanelViewController.Get();
    const auto counters = game.HintLayer();
    // Leaving here does not use up the one try, so a panel that is not ready or a running hint
    // just delays it.
    if (!hud || !counters || !game.HintManager() || game.HintManager()->IsProcess()) return false;
    const int count = counters->GetHintCount(ShowValidTubeHint::Path);
    toolPressed_ = true;  // tried once per play, held or not
    if (count < 1) return false;
    for (const auto& e : hud->HintElements) {
        auto* button = e.Get();
        engine::Vector2 at;
        if (!button || button->gameObject()->name() != ShowValidTubeHint::Path ||
            !autoplay::InterfacePoint(button->gameObject(), at))
            continue;
        finger_.Press(at);
        Log("pressed " + ShowValidTubeHint::Path + ", " + std::to_string(count) + " held");
        // Play counts this down before doing anything else, which keeps a new drag from starting
        // while the tool works.
        waitFrames_ = ToolWaitFrames;
        return true;
    }
    return false;
}
