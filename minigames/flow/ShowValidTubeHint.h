#pragma once
// The flow game's tool: lays a random incomplete cable's solution, locked and scored, and ends 0.5 s later.
#include <string>

#include "ho/tools/HOHint.h"

namespace MiniGames::Flow {

class FlowGame;

class ShowValidTubeHint : public HOHint {
public:
    static inline const std::string Path = "Items.FlowTools.ShowValidTubeHint";
    static constexpr float CooldownTime = 0.5f;  // seconds of scaled time

    using HOHint::HOHint;
    ~ShowValidTubeHint() override;
    // Null, logged at the start, when the registry's play is another kind.
    FlowGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override {}

private:
    int cooldownId_ = -1;
};

}  // namespace MiniGames::Flow
