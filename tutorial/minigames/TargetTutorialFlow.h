#pragma once
// The flow game's first-play step, on the flow scene's activator: while its stage is open the game plays the
// first level row with the fixed straight tutorial cable and an arrow on its jack; completing that cable
// finishes the stage. With the stage complete the step removes itself and the game plays as without it.
#include "minigames/flow/FlowTutorialStep.h"
#include "tutorial/TutorialTarget.h"

class TargetTutorialFlow : public TutorialTarget, public MiniGames::Flow::FlowTutorialStep {
public:
    TargetTutorialFlow() : TutorialTarget("TargetTutorialFlow") {}

    bool Init() override { return true; }
    // The stage exists and is not complete.
    bool IsActive() const override;
    void Finish() override;

    static void Describe(engine::Schema<TargetTutorialFlow>& s);

protected:
    void Start() override;

private:
    engine::Routine ShowAtEndOfFrame();
    void ShowTutorial();
};
