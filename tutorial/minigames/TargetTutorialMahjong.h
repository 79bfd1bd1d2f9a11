#pragma once
// The two mahjong steps, scene scripts of the mahjong scene. They register at their start rather than when they
// wake, so that the activator (which builds the game as it wakes) has made the play they listen to.
//  - TargetTutorialMahjong1 launches its stage at once and completes it when the first match's removal has
//    ended, then hands over to the current stage.
//  - TargetTutorialMahjong2 counts every wrong tap (a blocked tile) in the save-wide record
//    "TargetTutorialMahjong2", from its creation on, also while another stage is current; each one opens the
//    message on blocked tiles, and closing it once three or more have been counted completes the stage.
#include <memory>
#include <string>

#include "platform/base/Ref.h"
#include "tutorial/TutorialTarget.h"

class MahjongGame;
class TutorialMessageWindow;

// The mahjong game's steps share the deferred registration and the game they listen to.
class TargetTutorialMahjongBase : public TutorialTarget {
public:
    using TutorialTarget::TutorialTarget;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;
    // The running mahjong play; null when the controller has no activator.
    static std::shared_ptr<MahjongGame> CurrentGame();
    virtual void Unsubscribe(MahjongGame& game) = 0;
    // Stage finished (its message hidden), then the current stage launched.
    void FinishAndLaunchNext();

    std::weak_ptr<MahjongGame> game_;

private:
    bool registered_ = false;
};

class TargetTutorialMahjong1 : public TargetTutorialMahjongBase {
public:
    TargetTutorialMahjong1() : TargetTutorialMahjongBase("TargetTutorialMahjong1") {}

    bool Init() override;
    void OnMatch();

    static void Describe(engine::Schema<TargetTutorialMahjong1>& s);

protected:
    void Unsubscribe(MahjongGame& game) override;
};

class TargetTutorialMahjong2 : public TargetTutorialMahjongBase {
public:
    static inline const std::string StageName = "TargetTutorialMahjong2";
    static inline const std::string DataName = "TargetTutorialMahjong2";  // of the save-wide record
    static inline const std::string MessageID = "ID_Text_Tutorial.TargetTutorialMahjong2Message";
    static inline const std::string MessageWindow = "BaseTargetTutorialMessageWithButton";
    // Wrong taps after which the message's close completes the stage.
    static constexpr int TapsToComplete = 3;

    // The wrong taps counted so far, kept over plays and restarts.
    class MahjongTutorial2Counter {
    public:
        int Num = 0;
        MahjongTutorial2Counter Clone() const { return *this; }
        static void Describe(engine::Schema<MahjongTutorial2Counter>& s);
    };

    TargetTutorialMahjong2() : TargetTutorialMahjongBase(StageName) {}

    bool Init() override;
    void OnWrongClick();
    // Completes the stage once enough wrong taps are counted; otherwise nothing.
    void Finish();
    using TutorialTarget::Finish;
    const std::shared_ptr<MahjongTutorial2Counter>& Counter() const { return counter; }
    // The save-wide record, made with 0 when missing; null without a game state.
    static std::shared_ptr<MahjongTutorial2Counter> FetchCounter();

    static void Describe(engine::Schema<TargetTutorialMahjong2>& s);

protected:
    void Unsubscribe(MahjongGame& game) override;

private:
    std::shared_ptr<MahjongTutorial2Counter> counter;
    engine::Ref<TutorialMessageWindow> message_;
};
