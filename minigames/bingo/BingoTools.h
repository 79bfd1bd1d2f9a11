#pragma once
// The bingo tools: the mark-number tool lets the next tapped cell be marked whatever its number and ends when
// that mark is made; the random-numbers tool marks up to three random unmarked cells on every open card and
// ends at once.
#include <string>

#include "ho/tools/HOHint.h"
#include "platform/base/Event.h"

namespace MiniGames::Bingo {

class BingoGame;

class MarkNumberHint : public HOHint {
public:
    static inline const std::string Path = "Items.BingoTools.MarkNumberHint";

    using HOHint::HOHint;
    ~MarkNumberHint() override;
    // Null, logged at the start, when the registry's play is another kind.
    BingoGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override;
    bool InProgress() const { return static_cast<bool>(finish); }

private:
    void OnUse();
    void Unsubscribe();
    Finish finish;
    BingoGame* subscribed_ = nullptr;
    std::weak_ptr<const int> gameToken_;
    engine::Connection use_{};
};

class RandomNumbersHint : public HOHint {
public:
    static inline const std::string Path = "Items.BingoTools.RandomNumbersHint";

    using HOHint::HOHint;
    BingoGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override {}
};

}  // namespace MiniGames::Bingo
