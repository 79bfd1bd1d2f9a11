/*
 * Registers the hint tool and passes its start on to the running pairs game.
 */
#include "PairsHint.h"

#include "PairsGame.h"
#include "ho/tools/HOHintManager.h"
#include "platform/base/Log.h"

namespace MiniGames::Pairs {

namespace {
[[maybe_unused]] const bool pairsHintRegistered = HOHintManager::RegisterTools<PairsHint>();
}  // namespace

PairsGame* PairsHint::Game() const { return hintManager ? dynamic_cast<PairsGame*>(hintManager->Game()) : nullptr; }

// The finish is called without a pairs game too, so the caller gets its end either way.
void PairsHint::StartHint(Finish f) {
    finish = std::move(f);
    if (auto* game = Game())
        game->OnPairsHint();
    else
        engine::Debug::LogError("Pairs hint: the tool's play is not a pairs game; nothing is matched");
    // The finish may dispose this tool: call a copy.
    auto done = finish;
    if (done) done();
}

}  // namespace MiniGames::Pairs
