/*
 * Passes a hint request to the running puzzle's HintElement and reports the end through one
 * delayed call whose id is kept for cancelling.
 */
#include "RingHint.h"

#include "PuzzleGame.h"
#include "PuzzleGameActivator.h"
#include "ho/tools/HOHintManager.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"

namespace MiniGames::Puzzle {

namespace {
[[maybe_unused]] const bool ringHintRegistered = HOHintManager::RegisterTools<RingHint>();
}  // namespace

// The registry that owns the tool goes with it: its finish must not run afterwards.
RingHint::~RingHint() {
    if (cooldownId_ >= 0) engine::TweenEngine::cancel(cooldownId_);
}

PuzzleGame* RingHint::Game() const { return hintManager ? dynamic_cast<PuzzleGame*>(hintManager->Game()) : nullptr; }

void RingHint::StartHint(Finish finish) {
    auto* game = Game();
    // A play of another kind does not stop the tool: the cooldown still runs, so the caller gets
    // its finish.
    if (game)
        game->HintElement();
    else
        engine::Debug::LogError("Puzzle ring: the tool's play is not a puzzle; nothing is marked");
    auto* activator = game ? game->Activator() : nullptr;
    auto* host = activator ? activator->gameObject() : engine::TweenEngine::holder();
    // A second start replaces the pending call, so the earlier finish is dropped.
    if (cooldownId_ >= 0) engine::TweenEngine::cancel(cooldownId_);
    cooldownId_ = engine::TweenEngine::delayedCall(host, CooldownTime, [this, finish = std::move(finish)] {
                      // Cleared before finish runs: a finish that starts the tool again stores a
                      // new id, which a later reset would wipe.
                      cooldownId_ = -1;
                      if (finish) finish();
                  }).uniqueId();
}

}  // namespace MiniGames::Puzzle
