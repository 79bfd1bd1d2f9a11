#pragma once
// What the flow game asks of its tutorial step (the step itself lives with the tutorials, above the games):
// whether it is live, and that the player completed the tutorial cable.
namespace MiniGames::Flow {

class FlowTutorialStep {
public:
    virtual ~FlowTutorialStep() = default;
    virtual bool IsActive() const = 0;
    virtual void Finish() = 0;
};

}  // namespace MiniGames::Flow
