#pragma once
// The words game's tutorial step, on the words game's in-game panel: when its object starts inside a words
// play being built it launches its stage and completes it at once; anywhere else it removes itself.
#include "tutorial/TutorialTarget.h"

class TargetTutorialWordsGame : public TutorialTarget {
public:
    TargetTutorialWordsGame() : TutorialTarget("TargetTutorialWordsGame") {}

    // False without a words controller holding its activator.
    bool Init() override;

    static void Describe(engine::Schema<TargetTutorialWordsGame>& s);

protected:
    // The panel is made while the game is built: the step decides at its start, when the activator is known.
    void OnCreate() override { SceneBehaviourEx::OnCreate(); }
    void Start() override;
};
