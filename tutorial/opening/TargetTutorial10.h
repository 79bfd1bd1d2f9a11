#pragma once
// The steps around the first reward: TargetTutorial10_0 waits for the next change of the player's experience
// (the reward landing) and finishes; TargetTutorial10 points at the quest column and finishes at a click on
// any quest pad, completing "Tutorial11_0" with it so that the next quest's window is not opened for the
// player, who has just opened one.
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "tutorial/TutorialTarget.h"

class QuestItem;

class TargetTutorial10_0 : public TutorialTarget {
public:
    TargetTutorial10_0() : TutorialTarget("Tutorial10_0") {}
    bool Init() override { return true; }
    // No arrow or message: it listens to the player's experience.
    void Launch(const Stage& stage) override;

    static void Describe(engine::Schema<TargetTutorial10_0>& s) { s.Base<TutorialTarget>(); }

protected:
    void OnDestroyed() override;

private:
    void OnExperienceChanged();
    engine::Connection experience_{};
};

class TargetTutorial10 : public TutorialTarget {
public:
    static inline const std::string SkippedStage = "Tutorial11_0";

    TargetTutorial10() : TutorialTarget("Tutorial10") {}
    void Destroy() override;
    bool Init() override { return true; }
    // The arrow and message come 2 frames later, input 10 frames later.
    void Launch(const Stage& stage) override;
    void Click(QuestItem* item);

    static void Describe(engine::Schema<TargetTutorial10>& s) { s.Base<TutorialTarget>(); }

protected:
    void OnDestroyed() override;

private:
    engine::Routine ShowLater(Stage stage);
    void StopListening();
    engine::Connection clicked_{};
};
