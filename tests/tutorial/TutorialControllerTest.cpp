/*
 * Runs the static TutorialController over small worlds of stages that each test writes for itself.
 * Stages are saved data and hold the completion flags; steps are scene components that register
 * with the controller and are matched to a stage by name. ExecuteCurrent leads from the first
 * uncompleted stage to its step, and Finish leads back from the step to the stage, with analytics
 * and the CompleteTutorial event on the way. Registered steps are shared through the controller,
 * so the tests that add them destroy their holder at the end.
 */
#include <gtest/gtest.h>

#include "TutorialTestSupport.h"

namespace {

using tutorialtest::Json;
using tutorialtest::Stage;
using Analytics = engine::services::Analytics;

class TutorialControllerTest : public tutorialtest::TutorialTest {};

// A step that counts its launches and may finish its stage inside the launch.
class CountingStep : public TutorialTarget {
public:
    CountingStep(std::string name, bool finishInLaunch = false)
        : TutorialTarget(std::move(name)), finishInLaunch_(finishInLaunch) {}
    bool Init() override { return true; }
    // Finish comes after the base launch but before this call returns, so the stage completes
    // while ExecuteCurrent is still launching it.
    void Launch(const Stage& stage) override {
        ++launched;
        TutorialTarget::Launch(stage);
        if (finishInLaunch_) TutorialController::Finish(Name);
    }
    int launched = 0;

private:
    bool finishInLaunch_;
};

// One list of names for each branch the controller returns, the root first and then its children.
std::vector<std::vector<std::string>> BranchNames() {
    std::vector<std::vector<std::string>> out;
    for (const auto& b : TutorialController::GetUncompletedTutorials()) {
        out.emplace_back();
        for (const auto& s : b) out.back().push_back(s->Name());
    }
    return out;
}

}  // namespace

// ---- branches and the restart rule

TEST_F(TutorialControllerTest, ABranchLeftHalfDoneRestartsFromItsRootAtLoad) {
    NewGame({
        Stage("Open", false, {"Open_1", "Open_2"}),  // open root, children all done: skipped as it is
        Stage("Open_1", true), Stage("Open_2", true), Stage("Half", false, {"Half_1", "Half_2"}),
        Stage("Half_1", false), Stage("Half_2", false), Stage("DoneAlone", true), Stage("Alone", false),
        Stage("Ghost", true, {"NoSuchStage"}),  // no child resolves: a childless root
    });
    // Play got as far as the root and its first child, then the game was saved.
    TutorialController::FindByName("Half")->Complete = true;
    // Root and first child are done but Half_2 is not, so the load has to clear all three. Open is
    // the reverse, an open root over finished children, and is left as it is.
    TutorialController::FindByName("Half_1")->Complete = true;
    SaveAndReload();

    for (const char* name : {"Half", "Half_1", "Half_2"}) EXPECT_FALSE(TutorialController::IsComplete(name)) << name;
    EXPECT_FALSE(TutorialController::IsComplete("Open")) << "not reset, not returned";
    EXPECT_TRUE(TutorialController::IsComplete("Open_1"));
    // A branch is listed with all its stages. DoneAlone, Ghost and Open have nothing left to play
    // and are absent.
    EXPECT_EQ(BranchNames(), (std::vector<std::vector<std::string>>{{"Half", "Half_1", "Half_2"}, {"Alone"}}));
    EXPECT_EQ(TutorialController::FirstUncompleted()->Name(), "Half");
    EXPECT_EQ(TutorialController::GetParent(*TutorialController::FindByName("Half_2"))->Name(), "Half");
    EXPECT_FALSE(TutorialController::HasParent(*TutorialController::FindByName("Half")));

    // The restart is in the models and reaches the save file with the next save.
    SaveAndReload();
    EXPECT_FALSE(TutorialController::IsComplete("Half_1"));
}

TEST_F(TutorialControllerTest, CompletionIsSavedAndAWholeBranchStaysDone) {
    NewGame({Stage("Root", false, {"Root_1"}), Stage("Root_1", false), Stage("Last", false)});
    TutorialController::MakeComplete("Root");
    // With Root alone complete the branch would be half done and restarted by the load. Completing
    // its only child before the save is what keeps both flags.
    TutorialController::MakeComplete("Root_1");
    SaveAndReload();
    EXPECT_TRUE(TutorialController::IsComplete("Root"));
    EXPECT_TRUE(TutorialController::IsComplete("Root_1"));
    EXPECT_EQ(TutorialController::FirstUncompleted()->Name(), "Last");
    EXPECT_FALSE(TutorialController::IsAllComplete());
    TutorialController::MakeComplete("Last");
    EXPECT_TRUE(TutorialController::IsAllComplete());
    // Null once everything is complete, so a caller has to check the result before using it.
    EXPECT_EQ(TutorialController::FirstUncompleted(), nullptr);
}

TEST_F(TutorialControllerTest, UnknownNamesEmptyListsAndNoGameAnswerSafely) {
    EXPECT_TRUE(TutorialController::Tutorials().empty()) << "no game state yet";
    EXPECT_TRUE(TutorialController::IsAllComplete());
    EXPECT_EQ(TutorialController::Last(), nullptr);
    EXPECT_EQ(TutorialController::First(), nullptr);

    // The empty answer given before the game existed is not kept: the stages are read once it does.
    UseWorld({Stage("A", false)});
    // Built by hand and not with NewGame, which disposes the controller first and would hide an
    // empty answer that had been kept.
    state = std::make_shared<tutorialtest::StageWorld>();
    state->Init(false);
    EXPECT_EQ(Names(TutorialController::Tutorials()), std::vector<std::string>{"A"});
    EXPECT_FALSE(TutorialController::IsComplete("Nobody"));
    EXPECT_EQ(TutorialController::FindByName("Nobody"), nullptr);
    // Unknown names are ignored by both calls: stage A is still open afterwards.
    TutorialController::MakeComplete("Nobody");
    TutorialController::Finish("Nobody");
    EXPECT_FALSE(TutorialController::IsAllComplete());

    // A game replaced without Dispose: its own stages, never the old ones.
    CurrentGameState::Dispose();
    EXPECT_TRUE(TutorialController::Tutorials().empty());
    UseWorld({Stage("B", true)});
    state = std::make_shared<tutorialtest::StageWorld>();
    state->Init(false);
    EXPECT_EQ(Names(TutorialController::Tutorials()), std::vector<std::string>{"B"});

    NewGame({});
    EXPECT_TRUE(TutorialController::IsAllComplete()) << "no stages: nothing to teach";
}

TEST_F(TutorialControllerTest, BadStageNodesAreLoggedByPathAndSkipped) {
    qmtest::QuietLog quiet;
    // Two nodes are bad in different ways: Sideways has a direction value that is not accepted,
    // Settings is a model of another type. Neither keeps the stage after it from being read.
    NewGame({
        Stage("First", true),
        Stage("Sideways", false, {}, {{"Direction", 7}}),
        {{"$type", "GameSettingsModel, Quillmere"}, {"name", "Settings"}, {"nestedData", Json::object()}},
        Stage("Then", false, {}, {{"Direction", 3}}),
    });
    EXPECT_EQ(Names(TutorialController::Tutorials()), (std::vector<std::string>{"First", "Then"}));
    EXPECT_EQ(TutorialController::FindByName("Then")->Direction, TutorialArrow::TypeOfDirection::ToTop);
    EXPECT_TRUE(log_.Contains("Tutorials.Sideways"));
    EXPECT_TRUE(log_.Contains("Tutorials.Settings"));
    EXPECT_EQ(TutorialController::FirstUncompleted()->Name(), "Then");
}

// ---- launching and completing

TEST_F(TutorialControllerTest, ExecuteCurrentLaunchesTheFirstRegisteredStepOfTheCurrentStage) {
    NewGame({Stage("Done", true), Stage("Now", false), Stage("Later", false)});
    auto* holder = engine::GameObject::Create("Steps");
    // Registered before the others although its stage comes last, so a launch by order of
    // registration alone would pick the wrong step.
    auto* later = holder->AddComponent<CountingStep>("Later");
    auto* first = holder->AddComponent<CountingStep>("Now");
    auto* second = holder->AddComponent<CountingStep>("Now");
    Analytics::ClearSent();

    TutorialController::ExecuteCurrent();
    EXPECT_EQ(first->launched, 1);
    EXPECT_EQ(second->launched, 0);
    EXPECT_EQ(later->launched, 0);
    EXPECT_EQ(TutorialController::GetActive(), first);
    const auto sent = Analytics::Sent();
    // The events are checked by position. The stage's name is part of the event name for
    // GameAnalytics and a "Name" parameter in the event after it.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].floats.at("Step"), Analytics::TutorialStart);
    EXPECT_EQ(sent[1].service, engine::services::AnalyticsService::GameAnalytics);
    EXPECT_EQ(sent[1].name, "Tutorial:Started:Now");
    EXPECT_EQ(sent[2].name, "Tutorial:Started");
    EXPECT_EQ(sent[2].strings.at("Name"), "Now");

    // Finish goes through the first registered step: its Finish completes the stage and clears Active.
    std::vector<std::string> completed;
    // The listener refers to a local of this test and stays until the fixture's destructor clears
    // the event, so nothing may raise it once the body has ended.
    TutorialController::CompleteTutorial.Add(
        [&](const TutorialController::Stage& s) { completed.push_back(s->Name()); });
    Analytics::ClearSent();
    TutorialController::Finish("Now");
    EXPECT_TRUE(TutorialController::IsComplete("Now"));
    EXPECT_FALSE(first->Active);
    EXPECT_EQ(completed, std::vector<std::string>{"Now"});
    const auto done = Analytics::Sent();
    // On completion the named event comes first and the numbered step second, the other way round
    // from the start.
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].name, "Tutorial:Completed");
    ASSERT_EQ(done[0].parameters.size(), 1u);
    EXPECT_EQ(done[0].parameters[0].key, "Name");
    EXPECT_EQ(std::get<std::string>(done[0].parameters[0].value), "Now");
    EXPECT_EQ(done[1].floats.at("Step"), Analytics::TutorialFinish);

    TutorialController::ExecuteCurrent();
    EXPECT_EQ(later->launched, 1) << "the next stage's step";

    Analytics::ClearSent();
    completed.clear();
    // Completes what is left, here Later, without analytics and without calling the listeners.
    TutorialController::ResolveAll();
    EXPECT_TRUE(TutorialController::IsAllComplete());
    EXPECT_TRUE(Analytics::Sent().empty());
    EXPECT_TRUE(completed.empty());
    engine::GameObject::DestroyImmediate(holder);
    // The steps leave the target list within DestroyImmediate, with no frame needed.
    EXPECT_TRUE(TutorialController::Targets().empty());
}

TEST_F(TutorialControllerTest, AStepThatFinishesItsStageInItsLaunchStaysInactive) {
    NewGame({Stage("Quick", false), Stage("Next", false)});
    auto* holder = engine::GameObject::Create("Steps");
    auto* quick = holder->AddComponent<CountingStep>("Quick", true);
    Analytics::ClearSent();
    TutorialController::ExecuteCurrent();
    EXPECT_EQ(quick->launched, 1);
    EXPECT_TRUE(TutorialController::IsComplete("Quick"));
    // Finish has cleared Active by the time the launch returns, and the rest of ExecuteCurrent
    // must not set it again. The start is still reported, once.
    EXPECT_FALSE(quick->Active);
    int starts = 0;
    for (const auto& e : Analytics::Sent()) starts += e.name == "Tutorial:Started";
    EXPECT_EQ(starts, 1);
    engine::GameObject::DestroyImmediate(holder);
}

// Two ways to have nothing to launch: the current stage has no registered step, or no stage is
// uncompleted.
TEST_F(TutorialControllerTest, NothingToLaunchSendsNothing) {
    NewGame({Stage("Waiting", false)});
    Analytics::ClearSent();
    TutorialController::ExecuteCurrent();  // its step is not in any scene yet
    EXPECT_TRUE(Analytics::Sent().empty());
    NewGame({Stage("Done", true)});
    TutorialController::ExecuteCurrent();
    EXPECT_TRUE(Analytics::Sent().empty());
}
