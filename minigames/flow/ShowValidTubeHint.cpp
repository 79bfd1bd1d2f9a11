/*
 * Has the game lay a tube at once, then reports the finish through a delayed call. One countdown
 * at most is pending, and its id is kept because the callback uses this object.
 */
#include "ShowValidTubeHint.h"

#include "FlowGame.h"
#include "FlowGameActivator.h"
#include "ho/tools/HOHintManager.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"

namespace MiniGames::Flow {

namespace {
[[maybe_unused]] const bool showValidTubeHintRegistered = HOHintManager::RegisterTools<ShowValidTubeHint>();
}  // namespace

// The registry that owns the tool goes with it: its finish must not run afterwards.
ShowValidTubeHint::~ShowValidTubeHint() {
    if (cooldownId_ >= 0) engine::TweenEngine::cancel(cooldownId_);
}

FlowGame* ShowValidTubeHint::Game() const {
    return hintManager ? dynamic_cast<FlowGame*>(hintManager->Game()) : nullptr;
}

void ShowValidTubeHint::StartHint(Finish finish) {
    auto* game = Game();
    if (game)
        game->HintTube();
    else
        engine::Debug::LogError("Flow tool: the tool's play is not a flow game; nothing is laid");
    auto* activator = game ? game->Activator() : nullptr;
    // Without a game or activator the countdown runs on the tween engine's own holder, so finish
    // is still reported.
    auto* host = activator ? activator->gameObject() : engine::TweenEngine::holder();
    // A restart drops the earlier countdown, and the finish passed with it is not called.
    if (cooldownId_ >= 0) engine::TweenEngine::cancel(cooldownId_);
    cooldownId_ = engine::TweenEngine::delayedCall(host, CooldownTime, [this, finish = std::move(finish)] {
                      // Reset before finish runs, so that a finish which starts the tool again
                      // keeps the new id.
                      cooldownId_ = -1;
                      if (finish) finish();
                  }).uniqueId();
}

}  // namespace MiniGames::Flow
