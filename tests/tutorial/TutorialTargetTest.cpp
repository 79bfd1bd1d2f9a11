/*
 * Follows tutorial steps as scene components: whether they register and stay, when a delayed
 * launch fires, which object a singleton step class reports, and when the executer starts the
 * current stage. Steps hang on one shared holder object and find their stage by name in the world
 * given to NewGame. Time passes only through Frames, while DestroyImmediate takes effect within
 * the call. The executer is driven by raising the static level events by hand, in the order a
 * scene would.
 */
#include <gtest/gtest.h>

#include "TutorialTestSupport.h"
#include "core/startup/LevelsManager.h"

namespace {

using tutorialtest::Stage;

class TutorialTargetTest : public tutorialtest::TutorialTest {
protected:
    // Creates the object on the first call and returns the same one afterwards.
    engine::GameObject* Holder() { return holder_ ? holder_ : holder_ = engine::GameObject::Create("Steps"); }
    // The Ref yields null once the step is destroyed, so this can be asked when the raw pointer
    // may no longer be followed.
    bool Alive(const engine::Ref<TutorialTarget>& step) const { return step.Get() != nullptr; }
    engine::GameObject* holder_ = nullptr;
};

// A step that says whether to stay and counts its Init and launches.
class Step : public TutorialAdapter {
public:
    Step(std::string name, bool stay) : TutorialAdapter(std::move(name)), stay_(stay) {}
    bool Init() override {
        ++inits;
        return stay_;
    }
    using TutorialAdapter::Launch;
    void Launch(const Stage& stage) override {
        ++launched;
        TutorialAdapter::Launch(stage);
    }
    // Null until a test sets it, which lets StartNextTutorial begin before there is a next step.
    TutorialAdapter* NextTutorial() override { return next; }
    int inits = 0, launched = 0;
    TutorialAdapter* next = nullptr;

private:
    bool stay_;
};

class Only : public TutorialSingletonAdapter<Only> {
public:
    using TutorialSingletonAdapter::TutorialSingletonAdapter;
};

}  // namespace

TEST_F(TutorialTargetTest, AStepStaysOnlyForAnUnfinishedStageThatItsInitAccepts) {
    qmtest::QuietLog quiet;
    NewGame({Stage("Done", true), Stage("Open", false)});
    struct Case {
        const char* label;
        const char* stage;
        bool stay;
        bool registered;
        int inits;
        // For a finished or unknown stage Init is not called and the step is not registered. A
        // step whose Init refuses is registered at first, yet is gone after one frame like those
        // two.
        bool kept;
    };
    for (const Case& c :
         {Case{"done stage", "Done", true, false, 0, false}, Case{"Init refuses", "Open", false, true, 1, false},
          Case{"unknown stage", "Nowhere", true, false, 0, false}, Case{"stays", "Open", true, true, 1, true}}) {
        auto* step = Holder()->AddComponent<Step>(c.stage, c.stay);
        engine::Ref<TutorialTarget> ref(step);
        const auto& targets = TutorialController::Targets();
        // Checked before any frame runs, so registration and Init must both happen inside
        // AddComponent.
        EXPECT_EQ(std::find(targets.begin(), targets.end(), step) != targets.end(), c.registered) << c.label;
        EXPECT_EQ(step->inits, c.inits) << c.label;
        Frames(1);  // the start hook, then the end of the frame's destruction
        EXPECT_EQ(Alive(ref), c.kept) << c.label;
        if (!c.kept) {
            // The step may be destroyed by now; only its address is compared.
            EXPECT_TRUE(std::find(targets.begin(), targets.end(), step) == targets.end()) << c.label;
        }
    }
    EXPECT_EQ(log_.Count("Tutorial system does not have |Nowhere| tutorial"), 1);
    EXPECT_NE(holder_, nullptr) << "the steps' object stays";
}

TEST_F(TutorialTargetTest, LaunchDelayedWaitsForTheEndsOfFramesAndStartNextLaunchesOnce) {
    NewGame({Stage("A", false), Stage("B", false)});
    auto* a = Holder()->AddComponent<Step>("A", true);
    auto* b = Holder()->AddComponent<Step>("B", true);
    Frames(1);
    a->LaunchDelayed(0);
    EXPECT_EQ(a->launched, 1) << "at once";
    // Counts ends of frames: after two the launch is still pending, the third brings it.
    a->LaunchDelayed(3);
    Frames(2);
    EXPECT_EQ(a->launched, 1);
    Frames(1);
    EXPECT_EQ(a->launched, 2) << "after the third end of frame";

    a->StartNextTutorial();
    Frames(2);
    EXPECT_EQ(b->launched, 0);
    // The wait began while there was no next step. Three more frames pass after it appears, and
    // still it is launched only once.
    a->next = b;
    Frames(3);
    EXPECT_EQ(b->launched, 1) << "once, when it appeared";

    // A destroyed step launches nothing.
    a->LaunchDelayed(1);
    engine::GameObject::DestroyImmediate(a);
    Frames(2);
    EXPECT_EQ(b->launched, 1);
}

TEST_F(TutorialTargetTest, TheSingletonFollowsItsLiveObject) {
    NewGame({Stage("S", false)});
    auto* first = Holder()->AddComponent<Only>("S");
    EXPECT_EQ(Only::Instance(), first);
    // The newer object takes over Instance while the first is still alive.
    auto* second = Holder()->AddComponent<Only>("S");
    EXPECT_EQ(Only::Instance(), second);
    engine::GameObject::DestroyImmediate(first);
    EXPECT_EQ(Only::Instance(), nullptr);
}

TEST_F(TutorialTargetTest, TheExecuterRunsTheCurrentStageOncePerLoadAfterTheFade) {
    NewGame({Stage("Now", false)});
    auto* step = Holder()->AddComponent<Step>("Now", true);

    // The scene ends before its cover fades: nothing runs.
    auto* early = engine::GameObject::Create("Executer");
    early->AddComponent<TutorialControllerExecuter>();
    // Ending comes first here, so the executer has to give up its wait, and the later fade event
    // must find nothing to run.
    LevelsManager::OnLevelEnding.Raise();
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise();
    EXPECT_EQ(step->launched, 0);
    engine::GameObject::DestroyImmediate(early);

    auto* scene = engine::GameObject::Create("Executer");
    scene->AddComponent<TutorialControllerExecuter>();
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise();
    // The same event a second time, which must not launch the step again.
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise();
    EXPECT_EQ(step->launched, 1);
    engine::GameObject::DestroyImmediate(scene);

    // Once every stage is done a new executer removes itself and launches nothing.
    TutorialController::MakeComplete("Now");
    // Counted before the new executer exists. An equal count afterwards shows that it left no
    // listener behind when it removed itself.
    const auto listeners = LevelsManager::OnLevelLoadedAndFadeWasHidden.Count();
    auto* after = engine::GameObject::Create("Executer");
    engine::Ref<TutorialControllerExecuter> executer(after->AddComponent<TutorialControllerExecuter>());
    Frames(1);
    EXPECT_EQ(executer.Get(), nullptr);
    EXPECT_EQ(LevelsManager::OnLevelLoadedAndFadeWasHidden.Count(), listeners);
}
