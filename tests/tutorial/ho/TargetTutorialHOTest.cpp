// The tutorial play's object lends an endless bulb and no other tool for the scene, and no save ever holds
// the lent counts.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "ho_ui/tools/HOHammerHint.h"
#include "ho_ui/tools/HOMagnetHint.h"
#include "player/ItemModel.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"
#include "tutorial/ho/TargetTutorialHO.h"

namespace {

class TargetTutorialHOTest : public qmtest::LaunchWorld {
protected:
    void SetUp() override {
        // The first frame and the input lock's first use start the game's managers, whose game state then
        // serves: the stages are read from it.
        Frames(1);
        InputHelper::SwitchOFF();
        InputHelper::SwitchON();
        TutorialController::Dispose();
        TutorialController::FindByName(TargetTutorialHO::PlayedStage)->Complete = false;
        inventory = PlayerController::Instance()->Inventory();
    }
    void TearDown() override {
        InputHelper::ResetForTests();
        TutorialController::Dispose();
    }
    // The player's own tools: a count for each path, or -1 for no entry.
    void Hold(const std::map<std::string, int>& counts) {
        for (const auto& [path, count] : counts) {
            if (inventory->GetInventoryItem(path))
                inventory->RemoveInventoryItem(path, -1, ResourceAnalytics::ItemSpentType::Unknown);
            if (count >= 0)
                inventory->AddInventoryItem(CurrentGameState::Instance()->GetModel<ItemModel>(path), count, false);
        }
    }
    int Count(const std::string& path) {
        const auto entry = inventory->GetInventoryItem(path);
        return entry ? entry->Count : -1;
    }
    std::map<std::string, int> Tools() {
        std::map<std::string, int> out;
        for (const auto& path : TargetTutorialHO::ToolPaths()) out[path] = Count(path);
        return out;
    }
    TargetTutorialHO* Make() { return engine::GameObject::Create("TutorialHO")->AddComponent<TargetTutorialHO>(); }

    std::shared_ptr<InventoryModel> inventory;
};

TEST_F(TargetTutorialHOTest, TheSceneLendsTheBulbAndASaveInTheMiddleKeepsThePlayersOwnCountsFromThenOn) {
    Hold({{HOBulbHint::Path, 2}, {HOMagnetHint::Path, 5}, {HOHammerHint::Path, -1}});
    const auto own = Tools();
    Make();
    for (const auto& [path, count] : Tools())
        EXPECT_EQ(count, path == HOBulbHint::Path ? TargetTutorialHO::BulbCount : 0) << path;

    InstancesManager::OnPreSave.Raise();

    auto expected = own;
    for (auto& [path, count] : expected) count = std::max(count, 0);  // a tool without entry is held at 0
    EXPECT_EQ(Tools(), expected);
    inventory->GetInventoryItem(HOBulbHint::Path)->Count = 1;  // the player uses a bulb of their own
    InstancesManager::OnPreSave.Raise();
    EXPECT_EQ(Count(HOBulbHint::Path), 1) << "the counts are put back once";
}

TEST_F(TargetTutorialHOTest, TheSceneEndingPutsTheCountsBackAndTheAreasAreHidden) {
    Hold({{HOBulbHint::Path, 3}, {HOMagnetHint::Path, 1}});
    auto* time = engine::GameObject::Create("TimeArea");
    auto* progress = engine::GameObject::Create("ProgressBarArea");
    auto* object = Make();
    Frames(2);
    EXPECT_FALSE(time->activeSelf());
    EXPECT_FALSE(progress->activeSelf());
    EXPECT_EQ(Count(HOBulbHint::Path), TargetTutorialHO::BulbCount);
    engine::GameObject::Destroy(object->gameObject());
    Frames(1);
    EXPECT_EQ(Count(HOBulbHint::Path), 3);
    EXPECT_EQ(Count(HOMagnetHint::Path), 1);
}

TEST_F(TargetTutorialHOTest, EnteredAfterTheWonPlayItLocksInputAndClosesThePlayAsWonOnceShown) {
    struct Case {
        bool played;  // "Tutorial7" complete
        bool won;
    };
    // Every tool held: the lent counts need no new entries (whose reports would reach the whole game).
    for (const auto& path : TargetTutorialHO::ToolPaths()) Hold({{path, 1}});
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        complete.reset();
        InputHelper::ResetForTests();
        Mount("Harbour", 0);
        Play(10);
        TutorialController::FindByName(TargetTutorialHO::PlayedStage)->Complete = c.played;
        auto* object = Make();
        EXPECT_EQ(InputHelper::State() == InputHelper::StateOfInput::OFF, c.played) << c.played;
        LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise();
        EXPECT_EQ(complete.has_value(), c.won) << c.played;
        LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise();  // once
        engine::GameObject::Destroy(object->gameObject());
        Frames(1);
    }
}

}  // namespace
