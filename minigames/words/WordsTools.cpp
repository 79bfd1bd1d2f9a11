/*
 * Carries out the two tools: each finds the play through its hint manager, lets it act on a row
 * and calls the finish it was given, even when there was nothing to act on. CompleteWordHint
 * finishes at once, TwoLettersHint through a delayed call.
 */
#include "WordsTools.h"

#include "WordsGame.h"
#include "WordsGameActivator.h"
#include "ho/tools/HOHintManager.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"

namespace MiniGames::Word {

namespace {
[[maybe_unused]] const bool wordsToolsRegistered = HOHintManager::RegisterTools<TwoLettersHint, CompleteWordHint>();
}  // namespace

WordsGame* WordsTool::Game() const {
    auto* game = hintManager ? dynamic_cast<WordsGame*>(hintManager->Game()) : nullptr;
    if (!game) engine::Debug::LogError("Words: the tool's play is not a words game; nothing happens");
    return game;
}

// The registry that owns the tool goes with it: its finish must not run afterwards.
TwoLettersHint::~TwoLettersHint() {
    if (cooldownId_ >= 0) engine::TweenEngine::cancel(cooldownId_);
}

void TwoLettersHint::StartHint(Finish finish) {
    if (auto* game = Game()) game->SwapTwoLettersHint();
    auto* activator = WordsGameActivator::Current();
    auto* host = activator ? activator->gameObject() : engine::TweenEngine::holder();
    // A restart within the cooldown replaces the waiting call, so only the newest finish runs.
    if (cooldownId_ >= 0) engine::TweenEngine::cancel(cooldownId_);
    cooldownId_ = engine::TweenEngine::delayedCall(host, CooldownTime, [this, finish = std::move(finish)] {
                      // Reset before finish runs: if finish started the tool again, a later reset
                      // would wipe the new call's id.
                      cooldownId_ = -1;
                      if (finish) finish();
                  }).uniqueId();
}

void CompleteWordHint::StartHint(Finish finish) {
    if (auto* game = Game()) game->CompleteWord();
    if (finish) finish();
}

}  // namespace MiniGames::Word
