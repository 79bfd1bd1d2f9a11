/*
 * Plays one flow location by dragging along each cable's valid path, with run_ handling the way
 * into the play and out of it. StartDrag turns a path into screen points and presses on the first;
 * Play then feeds one point per call from drag_ and lifts the finger once the list is empty.
 * dragging_ spans those calls and holds back the tool and the closing of messages. Once a first
 * cable is complete, the tool is tried as well.
 */
#include "app/autoplay/minigames/FlowAutoplay.h"

#include "app/autoplay/LocationAutoplay.h"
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
// Registered while this constant is initialized; the value is never read.
[[maybe_unused]] const bool flowAutoplayRegistered = LocationAutoplay::Register(
    MiniGameType::Flow,
    [](const std::string& location, int seed) { return std::make_unique<FlowAutoplay>(location, seed); });

void FlowAutoplayLog(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

// Frames to wait after the tool's press: it lays its cable after 0.5 s and ends 0.5 s after its start.
constexpr int ToolWaitFrames = 75;
}  // namespace

FlowAutoplay::FlowAutoplay(std::string location, int seed) : run_(std::move(location), seed) {}

// Null when no controller exists or the running game is of another type.
std::shared_ptr<FlowGame> FlowAutoplay::Game() const {
    return UniversalController::IsExists() ? std::dynamic_pointer_cast<FlowGame>(UniversalController::Instance()->Game)
                                           : nullptr;
}

void FlowAutoplay::Tick() {
    if (run_.Tick() != autoplay::PlayRun::Step::Play) return;
    auto game = Game();
    if (!boardSeen_) {
        if (game && game->Playable() && game->GetBoard() && !game->GetBoard()->Tubes.empty()) {
            const auto* board = game->GetBoard();
            FlowAutoplayLog("flow " + std::to_string(board->TilesX) + " x " + std::to_string(board->TilesY) + ", " +
                            std::to_string(board->Tubes.size()) + " cables" + (game->IsTutorial() ? ", tutorial" : ""));
            // From here on the board counts as seen for the rest of the run, and this block is not
            // entered again.
            waitFrames_ = 0;
            boardSeen_ = true;
        }
        return;
    }
    if (finger_.Release()) return;
    if (!dragging_ && autoplay::CloseTutorialMessage(finger_)) return;
    // Comes before the state check, so that the cable that ends the game is logged too.
    if (game) LogCompletions(*game);
    if (!game || game->State() != MiniGame::MiniGameState::Active) {
        // Play is not called once the game has ended, so a drag still under way has to be lifted
        // here or the touch would stay down.
        if (dragging_) engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        dragging_ = false;
        run_.Ended(game && game->GetScoreLayer() ? static_cast<int>(game->GetScoreLayer()->Score()) : 0);
        return;
    }
    Play(*game);
}

// The number logged is the order of completion, not the cable's place in Tubes: if the third cable
// is finished first, it is logged as 1.
void FlowAutoplay::LogCompletions(FlowGame& game) {
    const auto* board = game.GetBoard();
    if (!board) return;
    for (const auto& t : board->Tubes)
        if (t->State == Tube::StateType::Completed && completed_.insert(t.get()).second)
            FlowAutoplayLog("completed cable " + std::to_string(completed_.size()) + " of " +
                            std::to_string(board->Tubes.size()) + (t->IsHinted ? ", laid by the tool" : ""));
}

void FlowAutoplay::Play(FlowGame& game) {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // A path of four cells takes five ticks: the press in StartDrag, three moves, then the release
    // at the last cell.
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
    // Reached only with the finger up, as a running drag returns above.
    if (!completed_.empty() && !toolPressed_ && PressTool(game)) return;
    StartDrag(game);
}

// Picks the first cable not yet completed, so a drag that failed to complete its cable is repeated
// on a later call.
bool FlowAutoplay::StartDrag(FlowGame& game) {
    auto* cam = engine::Camera::main();
    const auto* board = game.GetBoard();
    if (!cam || !board) return false;
    for (const auto& t : board->Tubes) {
        // The check for an empty path also protects front() below, which needs at least one point.
        if (t->State == Tube::StateType::Completed || t->ValidPath().empty()) continue;
        drag_.clear();
        for (const auto* cell : t->ValidPath()) {
            // Points are worked out once, at the press; a camera that moves during the drag would
            // not be followed.
            const auto p = cam->WorldToScreenPoint(cell->transform()->position());
            drag_.push_back({p.x, p.y});
        }
        last_ = drag_.front();
        drag_.erase(drag_.begin());
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
        dragging_ = true;
        return true;
    }
    return false;
}

bool FlowAutoplay::PressTool(FlowGame& game) {
    using MiniGames::Flow::ShowValidTubeHint;
    // On a negative count toolPressed_ stays false and the tool is asked for again later; Play
    // starts a drag in the meantime.
    if (autoplay::HeldTools(game, ShowValidTubeHint::Path) < 0) return false;
    toolPressed_ = true;  // tried once per play, held or not
    if (!autoplay::PressToolButton(game, ShowValidTubeHint::Path, finger_)) return false;
    // Holds back the next drag while the tool lays its cable, so that StartDrag does not pick that
    // same cable.
    waitFrames_ = ToolWaitFrames;
    return true;
}
