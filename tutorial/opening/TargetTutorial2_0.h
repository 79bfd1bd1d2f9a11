#pragma once
// The steps that open a quest's window for the step inside it: each finishes its stage at once, hands over,
// and opens the window (not immediately) of the tutorial's first quest (TargetTutorial2_0, which also locks
// input until the window's step launches) or of its next quest (TargetTutorial11_0, which leaves input as
// it is). No arrow or message of their own.
#include "tutorial/TutorialTarget.h"

class TargetTutorial2_0 : public TutorialTarget {
public:
    TargetTutorial2_0() : TutorialTarget("Tutorial2_0") {}
    bool Init() override { return true; }
    void Launch(const Stage& stage) override;

    static void Describe(engine::Schema<TargetTutorial2_0>& s) { s.Base<TutorialTarget>(); }
};

class TargetTutorial11_0 : public TutorialTarget {
public:
    TargetTutorial11_0() : TutorialTarget("Tutorial11_0") {}
    bool Init() override { return true; }
    void Launch(const Stage& stage) override;

    static void Describe(engine::Schema<TargetTutorial11_0>& s) { s.Base<TutorialTarget>(); }
};
