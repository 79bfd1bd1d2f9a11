/*
 * Connects the bingo tools to the running BingoGame. The random tool acts and finishes in one
 * call, while the mark tool adds a credit, waits for the game's use event and then calls its
 * finish.
 */
#include "BingoTools.h"

#include "BingoGame.h"
#include "ho/tools/HOHintManager.h"
#include "platform/base/Log.h"

namespace MiniGames::Bingo {

namespace {
[[maybe_unused]] const bool bingoToolsRegistered = HOHintManager::RegisterTools<MarkNumberHint, RandomNumbersHint>();

BingoGame* GameOf(HOHintManager* manager) { return manager ? dynamic_cast<BingoGame*>(manager->Game()) : nullptr; }
}  // namespace

BingoGame* MarkNumberHint::Game() const { return GameOf(hintManager); }

MarkNumberHint::~MarkNumberHint() { Unsubscribe(); }

void MarkNumberHint::Unsubscribe() {
    // The game is held by raw pointer, so the token is asked first: once it has expired, the
    // pointer must not be followed.
    if (subscribed_ && !gameToken_.expired()) subscribed_->OnUseMarkNumberHint.Remove(use_);
    subscribed_ = nullptr;
}

void MarkNumberHint::StartHint(Finish f) {
    auto* game = Game();
    if (!game) {
        engine::Debug::LogError("Bingo mark-number tool: the tool's play is not a bingo game; nothing is marked");
        if (f) f();
        return;
    }
    finish = std::move(f);
    // A second start drops the earlier subscription, so one use does not reach this tool twice.
    Unsubscribe();
    subscribed_ = game;
    gameToken_ = game->LifeToken();
    use_ = game->OnUseMarkNumberHint.Add([this] { OnUse(); });
    game->TakeMarkNumberHint();
}

void MarkNumberHint::OnUse() {
    Unsubscribe();
    // The finish may dispose this tool: call a copy.
    auto done = std::move(finish);
    finish = nullptr;
    if (done) done();
}

void MarkNumberHint::Dispose() {
    Unsubscribe();
    finish = nullptr;
}

BingoGame* RandomNumbersHint::Game() const { return GameOf(hintManager); }

void RandomNumbersHint::StartHint(Finish finish) {
    if (auto* game = Game())
        game->UseRandomNumbersHint();
    else
        engine::Debug::LogError("Bingo random-numbers tool: the tool's play is not a bingo game; nothing is marked");
    // The marks are only scheduled by now; the finish does not wait for them.
    if (finish) finish();
}

}  // namespace MiniGames::Bingo
