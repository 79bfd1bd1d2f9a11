#pragma once
// The words game's tools: the two-letter tool puts one letter of a random unsolved row into its right slot
// and ends 0.5 s later; the complete-word tool solves a random unsolved row at once. With every row solved
// both do nothing.
#include <string>

#include "ho/tools/HOHint.h"

namespace MiniGames::Word {

class WordsGame;

class WordsTool : public HOHint {
public:
    using HOHint::HOHint;
    // Null, logged at the start, when the registry's play is another kind.
    WordsGame* Game() const;
    void FinishHint() override {}
    void Dispose() override {}
};

class TwoLettersHint : public WordsTool {
public:
    static inline const std::string Path = "Items.WordsTools.TwoLetters";
    static constexpr float CooldownTime = 0.5f;  // seconds of scaled time

    using WordsTool::WordsTool;
    ~TwoLettersHint() override;
    void StartHint(Finish finish) override;

private:
    int cooldownId_ = -1;
};

class CompleteWordHint : public WordsTool {
public:
    static inline const std::string Path = "Items.WordsTools.CompleteWord";
    using WordsTool::WordsTool;
    void StartHint(Finish finish) override;
};

}  // namespace MiniGames::Word
