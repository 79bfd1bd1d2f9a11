/*
 * Checks the level manager in two settings. LevelsTest starts the real game and follows scene
 * changes over many frames through the static loading flags, the level events and the loading
 * cover. LevelsTable fills a bare manager from JSON and checks lookups, renumbering and the
 * refusal of bad data. A change is accepted or refused at once by the return value of GoTo,
 * GoByWay or ReloadLevel, but it is carried out over later frames, so tests call Settle before
 * they look at the active scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/startup/ILevelMusic.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LoadingCover.h"
#include "core/startup/LogThread.h"
#include "online/QuillmereGameSettings.h"
#include "support/TestSupport.h"

namespace {

using State = LevelsManager::LoadingState;

// The game started from its first scene and standing in the start-up scene.
class LevelsTest : public qmtest::AppTest {
protected:
    // The statics are reset before the scene loads, because loading it builds the managers. Three
    // frames take the game from MainScene into StartUp, and only then is the level manager
    // fetched.
    LevelsTest() {
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        LogThread::ResetForTests();
        app().LoadSceneNow("MainScene");
        Frames(3);
        lm = InstancesManager::LevelsManager();
    }
    // The order matters: the recorders are removed first, since they write into this fixture, then
    // the application ends, and the statics are reset last so that nothing done during the
    // shutdown can alter them again.
    ~LevelsTest() override {
        for (auto& c : connections_) c();
        app_.reset();
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        LogThread::ResetForTests();
    }
    std::string Active() const { return app_->activeScene() ? app_->activeScene()->name() : ""; }
    // Records every event of a change under its name.
    void Record() {
        // The event is captured by reference so that the stored remover can reach it later. That
        // works because the events passed in are static and outlive the fixture.
        auto add = [this](engine::Event<>& ev, const char* name) {
            auto c = ev.Add([this, name] { events.push_back(name); });
            connections_.push_back([&ev, c] { ev.Remove(c); });
        };
        add(LevelsManager::OnLevelStartEnding, "OnLevelStartEnding");
        add(LevelsManager::OnLevelEnding, "OnLevelEnding");
        add(LevelsManager::OnLevelLoaded, "OnLevelLoaded");
        // A subscriber of the blocking event holds the cover: this one leaves as soon as it has recorded.
        auto blocking = std::make_shared<engine::Connection>();
        *blocking = LevelsManager::OnLevelLoadedBlocking.Add([this, blocking] {
            events.push_back("OnLevelLoadedBlocking");
            LevelsManager::OnLevelLoadedBlocking.Remove(*blocking);
        });
        // Needed when no change ever raised the event; otherwise this removes a connection that
        // has already left.
        connections_.push_back([blocking] { LevelsManager::OnLevelLoadedBlocking.Remove(*blocking); });
        add(LevelsManager::OnLevelLoadedAndFadeWasHidden, "OnLevelLoadedAndFadeWasHidden");
    }
    // Steps until no change runs (bounded: a change that never ends fails the test).
    void Settle(int maxFrames = 600) {
        int i = 0;
        for (; i < maxFrames && LevelsManager::isLevelLoading; ++i) app().Step();
        EXPECT_LT(i, maxFrames) << "the change did not end";
        app().Step();
    }
    LevelsManager* lm = nullptr;
    std::vector<std::string> events;
    std::vector<std::function<void()>> connections_;
};

TEST_F(LevelsTest, StartUpIsTakenWithoutTheCover) {
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(Active(), "StartUp");
    EXPECT_EQ(lm->CurLevel()->GetName(), "StartUp");
    EXPECT_EQ(lm->PrevLevel()->GetName(), "MainScene");
    EXPECT_FALSE(lm->useFading);
    EXPECT_FALSE(lm->fadeCover);
    EXPECT_FALSE(LevelsManager::isLevelLoading);
    EXPECT_EQ(LevelsManager::levelLoadingState, State::Idle);
}

TEST_F(LevelsTest, RefusedWaysChangeNothing) {
    const int wayId = lm->curWayID;
    EXPECT_FALSE(lm->GoTo("StartUp"));
    EXPECT_EQ(lm->curWayID, wayId) << "a GoTo to the current scene makes no way";
    EXPECT_FALSE(lm->GoTo("Nowhere"));
    EXPECT_EQ(lm->curWayID, wayId + 1) << "a GoTo to an unknown scene still uses up a way id";
    EXPECT_FALSE(lm->GoByWay("NoSuchWay"));
    EXPECT_FALSE(lm->GoByWay(LevelsManager::WayPtr{}));
    // A way built by hand skips the lookup by name, so the refusal has to come from the target id
    // 99, which the table does not contain.
    auto dangling = std::make_shared<LevelsManager::Way>();
    dangling->levelID = 99;
    EXPECT_FALSE(lm->GoByWay(dangling));
    auto none = std::make_shared<LevelsManager::Way>();
    // Id 2 is the Map scene, a valid target, so only the load type None can cause this refusal.
    none->levelID = 2;
    none->levelLoadType = LevelsManager::LoadType::None;
    EXPECT_FALSE(lm->GoByWay(none));
    Frames(2);
    EXPECT_EQ(Active(), "StartUp");
    EXPECT_FALSE(LevelsManager::isLevelLoading);
    EXPECT_EQ(lm->curLevelID, 1);
    EXPECT_EQ(lm->prevLevelID, 0);
}

TEST_F(LevelsTest, GoBackReturnsToThePreviousSceneAndReloadKeepsIt) {
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    Settle();
    EXPECT_EQ(Active(), "Map");
    // This reserved name leads to the scene that was left last. Going back is an ordinary change
    // in its own right, so Map then becomes the previous scene.
    ASSERT_TRUE(lm->GoByWay(LevelsManager::PreviousLevelName));
    Settle();
    EXPECT_EQ(Active(), "StartUp");
    EXPECT_EQ(lm->PrevLevel()->GetName(), "Map");
    ASSERT_TRUE(lm->ReloadLevel());
    Settle();
    EXPECT_EQ(Active(), "StartUp");
    EXPECT_EQ(lm->PrevLevel()->GetName(), "Map") << "a reload leaves the previous scene";
}

TEST_F(LevelsTest, AnyWayDuringAChangeIsRefusedButAnAdditiveLoadIsNot) {
    Record();
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    // The flag is already up when GoByWay returns, before any frame has run. The refusals below
    // therefore do not depend on how far the load has come.
    EXPECT_TRUE(LevelsManager::isLevelLoading);
    EXPECT_FALSE(lm->GoTo("HO"));
    EXPECT_FALSE(lm->GoByWay("StartGame"));
    EXPECT_FALSE(lm->ReloadLevel());
    EXPECT_FALSE(lm->GoByWay(LevelsManager::PreviousLevelName));
    // An additive load leaves the current scene alone, so it may start in the middle of a change.
    // Afterwards Map is the active scene and HO is merely loaded beside it.
    auto add = std::make_shared<LevelsManager::Way>();
    add->levelID = lm->GetLevel("HO")->id;
    add->levelLoadType = LevelsManager::LoadType::AddLevel;
    const auto before = events.size();
    EXPECT_TRUE(lm->GoByWay(add));
    EXPECT_EQ(events.size(), before) << "an additive load raises nothing";
    Settle();
    EXPECT_EQ(Active(), "Map");
    auto loaded = app().loadedScenes();
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](auto* s) { return s->name() == "HO"; }));
}

TEST_F(LevelsTest, AnUncoveredChangeRaisesNoCoverEvents) {
    Record();
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    Settle();
    // The full list is compared: OnLevelStartEnding and OnLevelLoadedAndFadeWasHidden belong to
    // covered changes and must be absent here.
    EXPECT_EQ(events, (std::vector<std::string>{"OnLevelEnding", "OnLevelLoaded", "OnLevelLoadedBlocking"}));
}

TEST_F(LevelsTest, TheMusicIsPreparedWhenAChangeIsTakenAndSwitchedBeforeTheBlockingHold) {
    struct Music : ILevelMusic {
        std::vector<std::string>* events = nullptr;
        void PreparePlaylistForNextLevel(int id, bool, float) override { events->push_back("prepare " + std::to_string(id)); }
        void SwitchPlaylistToCurrentLevel(int id, bool, float) override { events->push_back("switch " + std::to_string(id)); }
    } music;
    // The music writes into the same list as the event recorders, which makes its calls comparable
    // in order with the events.
    music.events = &events;
    ILevelMusic::Install(&music, lm);
    Record();
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    Settle();
    // The installed pointer refers to a local object, so it has to be withdrawn before the test
    // returns.
    ILevelMusic::Uninstall(&music);
    EXPECT_EQ(events, (std::vector<std::string>{"OnLevelEnding", "prepare 2", "OnLevelLoaded", "switch 2",
                                                "OnLevelLoadedBlocking"}));
}

TEST_F(LevelsTest, ACoveredChangeRaisesItsEventsInOrderAndHoldsTheCover) {
    lm->useFading = true;
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    Settle();  // the first covered change makes the cover
    ASSERT_TRUE(lm->fadeCover);
    Record();
    int holdFrames = 0;
    engine::Connection hold;
    // This subscriber stays on the event, and its presence alone keeps the cover up. The update
    // handler below counts holdFrames from 5 down to 0 and then removes it, which lets the change
    // finish.
    hold = LevelsManager::OnLevelLoadedBlocking.Add([&] {
        holdFrames = 5;
        events.push_back("held");
    });
    auto counter = InstancesManager::OnUpdate.Add([&] {
        if (holdFrames > 0 && --holdFrames == 0) LevelsManager::OnLevelLoadedBlocking.Remove(hold);
    });
    ASSERT_TRUE(lm->GoTo("HO"));
    EXPECT_EQ(LevelsManager::levelLoadingState, State::LevelWillBeLoaded);
    EXPECT_TRUE(LevelsManager::isFading);
    // The fourth event is the blocking one. "held" is added during the same raise, after the
    // recorder that subscribed earlier, so the list already has five entries when the loop stops.
    for (int i = 0; i < 600 && events.size() < 4; ++i) app().Step();
    ASSERT_GE(events.size(), 4u);
    // While the subscriber holds, the cover stays up.
    Frames(3);
    EXPECT_TRUE(lm->fadeCover->IsVisible());
    EXPECT_EQ(Active(), "HO");
    EXPECT_EQ(LevelsManager::levelLoadingState, State::LevelPhysicallyLoaded);
    Settle();
    InstancesManager::OnUpdate.Remove(counter);
    EXPECT_EQ(events, (std::vector<std::string>{"OnLevelStartEnding", "OnLevelEnding", "OnLevelLoaded",
                                                "OnLevelLoadedBlocking", "held", "OnLevelLoadedAndFadeWasHidden"}));
    EXPECT_FALSE(lm->fadeCover->IsVisible());
    EXPECT_FALSE(LevelsManager::isFading);
    EXPECT_EQ(LevelsManager::levelLoadingState, State::Idle);
}

TEST_F(LevelsTest, TwoBlockingSubscribersHoldTheCoverUntilBothLeave) {
    lm->useFading = true;
    int raised = 0;
    engine::Connection a, b;
    // These handlers return at once and do not leave the event. What holds the cover is being
    // subscribed, not the time spent in the handler, so removing one of the two must change
    // nothing.
    a = LevelsManager::OnLevelLoadedBlocking.Add([&] { ++raised; });
    b = LevelsManager::OnLevelLoadedBlocking.Add([&] { ++raised; });
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    for (int i = 0; i < 600 && raised < 2; ++i) app().Step();
    ASSERT_EQ(raised, 2);
    LevelsManager::OnLevelLoadedBlocking.Remove(a);
    Frames(60);
    EXPECT_TRUE(lm->fadeCover->IsVisible());
    EXPECT_TRUE(LevelsManager::isLevelLoading);
    LevelsManager::OnLevelLoadedBlocking.Remove(b);
    Settle();
    EXPECT_FALSE(LevelsManager::isLevelLoading);
    EXPECT_EQ(raised, 2) << "raised once per change";
}

TEST_F(LevelsTest, PreloadHoldersKeepTheLoadBehindTheShownCoverAndFeedItsBar) {
    lm->useFading = true;
    float reported = 0.25f;
    // The handler receives the progress by reference and writes its own value into it. It is asked
    // again while it holds the load, which is how the change from 0.25 to 0.5 gets through within
    // one Step.
    auto hold = LevelsManager::OnPreloadLevelBlocking.Add([&](float& p) { p = reported; });
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    Frames(90);
    EXPECT_EQ(Active(), "StartUp");
    EXPECT_TRUE(lm->fadeCover->IsVisible());
    EXPECT_FLOAT_EQ(lm->fadeCover->LoadingProgress(), 0.25f);
    reported = 0.5f;
    app().Step();
    LevelsManager::OnPreloadLevelBlocking.Remove(hold);
    app().Step();
    // The last reported value is kept as the start of the real load's progress: the bar stood at
    // 0.5 when the holder left and ends at 1.
    EXPECT_FLOAT_EQ(lm->startProgress, 0.5f);
    Settle();
    EXPECT_EQ(Active(), "Map");
    EXPECT_FLOAT_EQ(lm->fadeCover->LoadingProgress(), 1.f);
}

TEST_F(LevelsTest, AWayWhileTheLastCoverFadesOutIsRefusedInsteadOfLapsing) {
    // A scene in the table whose file is missing: its load start fails and the cover fades out.
    auto broken = std::make_shared<LevelsManager::Level>();
    broken->name = "Scenes/Missing";
    broken->id = 50;
    lm->Levels.push_back(broken);
    lm->useFading = true;
    ASSERT_TRUE(lm->GoTo("Missing"));
    // Stepped by hand and not with Settle, whose additional frame is not wanted here. The loop
    // stops as soon as loading is over, while the cover is still fading.
    for (int i = 0; i < 600 && LevelsManager::isLevelLoading; ++i) app().Step();
    EXPECT_TRUE(log_.Contains("Scenes/Missing"));
    ASSERT_TRUE(LevelsManager::isFading) << "the cover is fading out";
    EXPECT_EQ(lm->curLevelID, 1) << "a failed start keeps the current scene";
    // No load is running any more, so this refusal is due to the fade alone. The same way is
    // accepted once isFading has dropped.
    EXPECT_FALSE(lm->GoByWay("StartGame"));
    Settle();
    for (int i = 0; i < 600 && LevelsManager::isFading; ++i) app().Step();
    EXPECT_FALSE(LevelsManager::isFading);
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    Settle();
    EXPECT_EQ(Active(), "Map");
}

TEST_F(LevelsTest, WithoutACoverCoveredChangesBecomeUncovered) {
    class NoCover : public QuillmereGameSettings {
        LoadingCover* GetLoadingScreen() override { return nullptr; }
    };
    // The settings have to be replaced before the change begins, because that is when the cover is
    // asked for. GoByWay then switches useFading off itself, as the check directly after the call
    // shows.
    InstancesManager::Container()->settings = std::make_shared<NoCover>();
    Record();
    lm->useFading = true;
    ASSERT_TRUE(lm->GoByWay("StartGame"));
    EXPECT_FALSE(lm->useFading);
    Settle();
    EXPECT_EQ(Active(), "Map");
    EXPECT_EQ(events, (std::vector<std::string>{"OnLevelEnding", "OnLevelLoaded", "OnLevelLoadedBlocking"}));
}

TEST_F(LevelsTest, ADelayedWayStoresItsOutcome) {
    // With a delay, the outcome is not known when the call returns, so it is stored in waitValue
    // later. After 30 frames the delay of one second has not passed; after 70 it has.
    lm->GoByWay("StartGame", 1.f);
    Frames(30);
    EXPECT_EQ(Active(), "StartUp");
    Frames(40);
    EXPECT_TRUE(lm->waitValue);
    Settle();
    EXPECT_EQ(Active(), "Map");
    lm->GoByWay("NoSuchWay", 0.5f);
    Frames(60);
    // The first way left waitValue true, so false can only have been written by the second, failed
    // one.
    EXPECT_FALSE(lm->waitValue);
}

TEST_F(LevelsTest, ReloadingTheFirstSceneLeadsToTheStartUpSceneAgain) {
    InstancesManager* core = InstancesManager::Instance();
    ASSERT_TRUE(lm->GoTo("MainScene"));
    // Two changes run one after the other: the first leads to MainScene, whose start then triggers
    // the second into StartUp. Each needs its own Settle.
    Settle();
    Settle();
    EXPECT_EQ(Active(), "StartUp");
    EXPECT_EQ(lm->PrevLevel()->GetName(), "MainScene");
    EXPECT_EQ(InstancesManager::LevelsManager(), lm) << "the scene manager outlives the reload";
    EXPECT_EQ(InstancesManager::Instance(), core);
    int cores = 0;
    for (auto* s : app().loadedScenes())
        for (auto* root : s->GetRootGameObjects()) cores += root->GetComponentsInChildren<InstancesManager>(true).size();
    EXPECT_EQ(cores, 1);
}

// ---- the table on its own

class LevelsTable : public qmtest::AppTest {
protected:
    LevelsTable() {
        app().CreateScene("Table");
        lm = engine::GameObject::Create("LM")->AddComponent<LevelsManager>();
        std::string err;
        // The table is built to force choices. C belongs to both groups, D only to G2 and A to
        // none, and both groups have a way named "Home" with different ids. The load type of BC is
        // given as the number 2, which is read as AddLevel.
        const auto table = nlohmann::json::parse(R"({
          "Levels": [
            {"name": "Scenes/A", "id": 0, "Ways": [{"name": "AB", "id": 0, "levelID": 1}]},
            {"name": "Scenes/Sub/B", "id": 1, "Ways": [{"name": "BC", "id": 1, "levelID": 2, "levelLoadType": 2}]},
            {"name": "C", "id": 2},
            {"name": "Scenes/D", "id": 3, "Ways": [{"name": "DC", "id": 2, "levelID": 2}]}
          ],
          "Groups": [
            {"name": "G1", "id": 0, "levels": [1, 2], "ways": [{"name": "Home", "id": 3, "levelID": 0}]},
            {"name": "G2", "id": 1, "levels": [2, 3], "ways": [{"name": "Home", "id": 4, "levelID": 3},
                                                              {"name": "ToD", "id": 5, "levelID": 3}]}
          ]})");
        EXPECT_TRUE(engine::serial::ReadFields(table, *lm, &err)) << err;
    }
    LevelsManager* lm = nullptr;
};

TEST_F(LevelsTable, LookUpsPreferTheScenesOwnWaysThenGroupsInOrder) {
    EXPECT_EQ(lm->GetLevel("B")->id, 1);
    EXPECT_EQ(lm->GetLevel(2)->GetName(), "C");
    EXPECT_EQ(lm->GetLevel("Scenes/Sub/B"), nullptr) << "found by short name";
    EXPECT_EQ(lm->GetWay(lm->GetLevel(1), "BC")->levelLoadType, LevelsManager::LoadType::AddLevel);
    // C has no "Home" of its own, and its first group G1 supplies id 3. D is only in G2 and gets
    // id 4, while A is in no group and gets null.
    EXPECT_EQ(lm->GetWay(lm->GetLevel(2), "Home")->id, 3);
    EXPECT_EQ(lm->GetWay(lm->GetLevel(3), "Home")->id, 4);
    EXPECT_EQ(lm->GetWay(lm->GetLevel(0), "Home"), nullptr);
    EXPECT_EQ(lm->GetWay(5)->name, "ToD");
    EXPECT_EQ(lm->GetWayGlobal("Home")->id, 3);
    EXPECT_EQ(lm->GetWayGlobal("Nope"), nullptr);
    EXPECT_EQ(lm->Groups[0]->GetLevels(lm).size(), 2u);
    EXPECT_TRUE(lm->Groups[0]->GetLevels(nullptr).empty());
    lm->curLevelID = 3;
    // This lookup starts from the current scene, here D. Its way DC leads to id 2, which is C; AB
    // exists, but only on A, so it is not found.
    EXPECT_EQ(lm->GetLevelByWay("DC")->GetName(), "C");
    EXPECT_EQ(lm->GetLevelByWay("AB"), nullptr);
    lm->SetCurLevel(std::make_shared<LevelsManager::Level>());  // not in the table: ignored
    EXPECT_EQ(lm->curLevelID, 3);
    lm->SetPrevLevel(lm->GetLevel(1));
    EXPECT_EQ(lm->prevLevelID, 1);
}

TEST_F(LevelsTable, GoBackBeforeAnyChangeUsesTheTablesWay) {
    auto back = std::make_shared<LevelsManager::Way>();
    back->name = LevelsManager::PreviousLevelName;
    back->levelID = 99;  // not in the table
    // The way has to hang on the current scene to be found. With no scene left so far, going back
    // falls through to this entry, whose target 99 does not exist.
    lm->GetLevel(0)->Ways.push_back(back);
    lm->curLevelID = 0;
    EXPECT_FALSE(lm->GoByWay(LevelsManager::PreviousLevelName)) << "the table's way leads nowhere";
    // Now a previous id is set, but it names no scene in the table, so going back is refused on
    // this path as well.
    lm->prevLevelID = 99;
    EXPECT_FALSE(lm->GoByWay(LevelsManager::PreviousLevelName));
}

TEST_F(LevelsTable, RemovingALevelRenumbersTheHigherOnesAndTheirReferences) {
    // Removing id 1 moves C from 2 to 1 and D from 3 to 2. Ways into the removed scene get -1, and
    // higher targets drop by one, so DC now leads to 1 and ToD to 2. G1 shrinks from 1, 2 to 1,
    // and G2 turns from 2, 3 into 1, 2. The ids of the ways themselves do not change.
    lm->RemoveLevel(1);
    ASSERT_EQ(lm->Levels.size(), 3u);
    EXPECT_EQ(lm->GetWay(0)->levelID, -1) << "the way into the removed scene";
    EXPECT_EQ(lm->GetLevel("C")->id, 1);
    EXPECT_EQ(lm->GetLevel("D")->id, 2);
    EXPECT_EQ(lm->GetWay(2)->levelID, 1);
    EXPECT_EQ(lm->Groups[0]->levels, std::vector<int>{1});
    EXPECT_EQ(lm->Groups[1]->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(lm->GetWay(5)->levelID, 2);
    // Once the "Home" of G1 is gone, the global search by name reaches the one in G2.
    lm->RemoveWay(3);
    EXPECT_EQ(lm->GetWay(3), nullptr);
    EXPECT_EQ(lm->GetWayGlobal("Home")->id, 4);
}

TEST_F(LevelsTable, EditorHelpers) {
    std::vector<std::string> names;
    std::vector<int> ids;
    // The first argument asks for a leading "Empty" entry with id -1. The two output lists run in
    // parallel, and the names are the full ones, not the short ones used for lookups.
    lm->GetLevelsNames(true, names, ids);
    EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Scenes/A", "Scenes/Sub/B", "C", "Scenes/D"}));
    EXPECT_EQ(ids, (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(lm->GetLevelForEditor("1 Scenes/Sub/B")->id, 1);
    EXPECT_EQ(lm->GetLevelForEditor("x"), nullptr);
    EXPECT_EQ(lm->GenerateWayID(), 0);
    EXPECT_EQ(lm->GenerateWayID(), 1);
    // Clear empties the levels and also sets the way counter back, so numbering starts again from
    // 0.
    lm->Clear();
    EXPECT_TRUE(lm->Levels.empty());
    EXPECT_EQ(lm->curWayID, 0);
    EXPECT_EQ(LevelsManager::EditorItem{}.position, engine::Rect(10, 10, 1, 1));
    EXPECT_EQ(LevelsManager::Way{}.name, "EmptyWay");
    EXPECT_EQ(LevelsManager::Group{}.name, "Empty Group");
}

TEST_F(LevelsTable, BadTablesAreRefusedAndTheOldOneKept) {
    // The entries break the table in different ways: an unknown load type name, a load type number
    // out of range, a level that is not an object, a number as a name, and a string where a list
    // of ids belongs.
    const char* bad[] = {
        R"({"Levels": [{"name": "X", "Ways": [{"name": "W", "levelLoadType": "Teleport"}]}]})",
        R"({"Levels": [{"name": "X", "Ways": [{"name": "W", "levelLoadType": 7}]}]})",
        R"({"Levels": [3]})",
        R"({"Levels": [{"name": 5}]})",
        R"({"Groups": [{"levels": "all"}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string err;
        EXPECT_FALSE(engine::serial::ReadFields(nlohmann::json::parse(text), *lm, &err));
        EXPECT_FALSE(err.empty());
        // The fixture's table has four levels. The same manager is used for each bad text, so a
        // partial read of any of them would show up as another count.
        EXPECT_EQ(lm->Levels.size(), 4u);
    }
}

}  // namespace
