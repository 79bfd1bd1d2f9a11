#pragma once
// The pairs game's two tutorial steps, on its in-game panel. Step 1 launches its stage when the play starts
// and finishes at the first touch, handing over to step 2. Step 2 waits for the first tap on a blocked item,
// then launches its stage and finishes at the next touch.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"
#include "tutorial/TutorialTarget.h"

namespace MiniGames::Pairs {
class PairsGame;
}

class TargetTutorialPairs2 : public TutorialTarget {
public:
    TargetTutorialPairs2() : TutorialTarget("TargetTutorialPairs2") {}
    bool Init() override { return true; }
    // Waits for the running pairs play's first blocked selection; nothing without a play.
    void Activate();
    bool Waiting() const { return waiting_; }

    static void Describe(engine::Schema<TargetTutorialPairs2>& s);

protected:
    void OnDestroyed() override;

private:
    void OnBlockedSelected();
    void OnTouch(int, engine::Vector2, engine::GameObject*);
    void Unsubscribe();

    MiniGames::Pairs::PairsGame* game_ = nullptr;
    std::weak_ptr<const int> gameToken_;
    engine::Connection blocked_{};
    bool waiting_ = false, touching_ = false;
};

class TargetTutorialPairs1 : public TutorialTarget {
public:
    engine::ui::ObjectRef<TargetTutorialPairs2> NextTutorial;

    TargetTutorialPairs1() : TutorialTarget("TargetTutorialPairs1") {}
    bool Init() override { return true; }

    static void Describe(engine::Schema<TargetTutorialPairs1>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnTouch(int, engine::Vector2, engine::GameObject*);
    bool touching_ = false;
};
