#pragma once
// The puzzle's ring: marks the tapped piece (or a random idle one) and the piece lying in its home cell, and
// moves nothing. The tool ends 1 s after its start while the marks play on.
#include <string>

#include "ho/tools/HOHint.h"

namespace MiniGames::Puzzle {

class PuzzleGame;

class RingHint : public HOHint {
public:
    static inline const std::string Path = "Items.PuzzleTools.Ring";
    static constexpr float CooldownTime = 1.f;  // seconds of scaled time

    using HOHint::HOHint;
    ~RingHint() override;
    // Null, logged at the start, when the registry's play is another kind.
    PuzzleGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override {}

private:
    int cooldownId_ = -1;
};

}  // namespace MiniGames::Puzzle
