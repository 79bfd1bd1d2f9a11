// The quest-bound tree on the map: what the map's start shows for each state of its quest, the switches a
// quest's start or dismissal makes during the scene, the effect's tap, and the camera brought to the tree.
#include "town/map/ChristmasTree.h"

#include <gtest/gtest.h>

#include "quests/QuestTestSupport.h"
#include "scene/InputSink.h"
#include "scene/ZoomerTestSupport.h"

namespace {

using questtest::Record;
using TreeQuestState = QuestModel::QuestState;

// Gives a loaded quest world with two quests, Treestar for the tree and Other to prove that
// foreign events are ignored. The window hook is replaced by one that notes the quest's name.
class ChristmasTreeTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        // Both quests hang on an unmet root quest, and the tests write the State they need
        // directly.
        Load(Record("Root", R"({"name":"Root"})") + questtest::UnmetRootQuest("Treestar") +
             questtest::UnmetRootQuest("Other"));
        Start();
        ChristmasTree::openQuestWindow = [this](const std::string& name) {
            opened.push_back(name);
            return true;
        };
    }
    // The hook is static and captures this fixture, so it must not stay behind after the test.
    void TearDown() override { ChristmasTree::openQuestWindow = nullptr; }
    // A tree whose scenery and effect both stand shown, as placed in the scene; started.
    ChristmasTree* Make(const std::string& quest = "Treestar") {
        auto* go = engine::GameObject::Create("Tree");
        auto* scenery = engine::GameObject::Create("Scenery");
        scenery->transform()->SetParent(go->transform());
        auto* glow = engine::GameObject::Create("Effect");
        glow->transform()->SetParent(go->transform());
        // The effect receives its taps through this sink, which has to exist before the tree
        // starts.
        glow->AddComponent<InputSink>();
        auto* t = go->AddComponent<ChristmasTree>();
        t->QuestName = quest;
        t->tree.Set(scenery);
        t->effect.Set(glow);
        // The tree starts in this step and reads the quest's state there. Everything above must be
        // wired before it, and a test has to set State before calling Make.
        Step();
        return t;
    }
    // "tree", "effect", both or neither, as shown.
    static std::string Shown(ChristmasTree* t) {
        // Reads each object's own active flag, so the result does not depend on the parents.
        const bool tree = t->tree.Get(t)->activeSelf(), effect = t->effect.Get(t)->activeSelf();
        return tree && effect ? "both" : tree ? "tree" : effect ? "effect" : "none";
    }
    // Only sends the event and leaves the quest's State alone, so tests that want both set the
    // state first.
    void Raise(bool dismissed, const std::string& quest) {
        if (dismissed)
            GC()->OnQuestDismissed.Raise(Quest(quest));
        else
            GC()->OnNewQuestInProgress.Raise(Quest(quest));
    }
    // Raises the tap directly on the sink, even when the effect is hidden. A state that must not
    // open the window is thereby tested by its listener and not by visibility.
    void Tap(ChristmasTree* t) { t->effect.Get(t)->GetComponent<InputSink>()->OnUp.Raise(t->effect.Get(t)); }
    std::vector<std::string> opened;
};

TEST_F(ChristmasTreeTest, TheMapStartShowsWhatTheQuestStateAsks) {
    struct Case {
        TreeQuestState state;
        const char* shown;
    };
    for (const Case& c :
         {Case{TreeQuestState::Unknown, "none"}, Case{TreeQuestState::WaitingForFirstRegistration, "effect"},
          Case{TreeQuestState::New, "effect"}, Case{TreeQuestState::InProgress, "effect"},
          Case{TreeQuestState::Completed, "tree"}, Case{TreeQuestState::Dismissed, "tree"}}) {
        Quest("Treestar")->State = c.state;
        auto* t = Make();
        EXPECT_EQ(Shown(t), c.shown) << static_cast<int>(c.state);
        // Tapped in every state, yet only the three that show the effect may add a name to opened.
        Tap(t);
        // Removed before the next case, so that a single tree stands in the world at a time.
        engine::GameObject::Destroy(t->gameObject());
        Step();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"Treestar", "Treestar", "Treestar"}))
        << "only the effect of a running quest opens its window";
    EXPECT_EQ(Shown(Make("NoSuchQuest")), "both") << "no record: left as placed";
}

TEST_F(ChristmasTreeTest, ADismissalOfTheRunningQuestBringsTheTreeAndOtherQuestsChangeNothing) {
    Quest("Treestar")->State = TreeQuestState::InProgress;
    auto* t = Make();
    // Both kinds of event are sent for the other quest, since each handler has to compare the name
    // by itself.
    Raise(true, "Other");
    Raise(false, "Other");
    EXPECT_EQ(Shown(t), "effect");
    Quest("Treestar")->State = TreeQuestState::Dismissed;
    Raise(true, "Treestar");
    EXPECT_EQ(Shown(t), "tree");
    // Sets the quest running again and announces it. The tree must stay, because after the
    // dismissal it no longer listens for a start.
    Quest("Treestar")->State = TreeQuestState::InProgress;
    Raise(false, "Treestar");
    EXPECT_EQ(Shown(t), "tree") << "the start's listening ended with the dismissal";
}

TEST_F(ChristmasTreeTest, AQuestStartedDuringTheSceneKeepsItsEffectUntilTheNextMapStart) {
    // An unknown quest shows nothing at the start, and the tree waits for the quest to begin.
    Quest("Treestar")->State = TreeQuestState::Unknown;
    auto* t = Make();
    Raise(false, "Other");
    EXPECT_EQ(Shown(t), "none");
    Quest("Treestar")->State = TreeQuestState::InProgress;
    Raise(false, "Treestar");
    EXPECT_EQ(Shown(t), "effect");
    // The effect switched on during the scene has to open the window just like one shown from the
    // start.
    Tap(t);
    EXPECT_EQ(opened, std::vector<std::string>{"Treestar"});
    Quest("Treestar")->State = TreeQuestState::Dismissed;
    Raise(true, "Treestar");
    EXPECT_EQ(Shown(t), "effect") << "the dismissal in the same scene changes nothing";
    // A new tree stands for the next visit to the map. It reads the dismissed state at its start
    // and shows the scenery.
    engine::GameObject::Destroy(t->gameObject());
    Step();
    EXPECT_EQ(Shown(Make()), "tree") << "the next map start";
}

class ChristmasTreeCameraTest : public zoomtest::ZoomerFixture {};

TEST_F(ChristmasTreeCameraTest, ShowingTheTreeZoomsBackAndCentresIt) {
    auto* z = MakeZoomer({4096, 3072}, 50);
    // Moves away from the zoom of 100 expected at the end, so that a Show that left the zoom alone
    // would fail.
    z->SetCurrentZoom(150);
    auto* go = engine::GameObject::Create("Tree", scene->transform());
    auto* scenery = engine::GameObject::Create("Scenery", go->transform());
    // The scenery is placed away from its parent, so the camera's final position shows that it
    // aims at the scenery and not at the tree's root.
    scenery->transform()->SetPosition({300, 200, 0});
    auto* t = go->AddComponent<ChristmasTree>();
    t->tree.Set(scenery);
    // Hidden first, so that Show itself has to make it visible.
    scenery->SetActive(false);
    t->Show();
    // Zoom and camera move over several frames. Eighty are enough to arrive, and the position is
    // allowed a tolerance of 1.
    Frames(80, kFrame);
    EXPECT_TRUE(scenery->activeSelf());
    EXPECT_FLOAT_EQ(z->CurrentZoom(), 100);
    EXPECT_NEAR(CamPos().x, 300, 1);
    EXPECT_NEAR(CamPos().y, 200, 1);
}

}  // namespace
