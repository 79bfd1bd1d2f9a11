// A miracle's ids, record, build, production runs, reward and upgrade over the demo world.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "ho/LocationTestSupport.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/conditions/MiracleOfTheWorldBuildCondition.h"
#include "town/miracles/MiracleProduction.h"

namespace {

// Puts a two-level miracle named Tower into the demo world and takes it through build, production,
// reward and upgrade with the static calls of MiracleProduction. The model holds costs, times and
// products; the attached record holds the level and the RewardReady flag; the running timer is
// found under the miracle's timer name. A run starts only on a built miracle with no other run
// going and no reward waiting. Some tests call AttachData to have a built miracle without paying
// for it.
constexpr const char* kSling = "Items.Weapons.Slingshot";
constexpr const char* kMiracleKey = "Items.Keys.BrassKey";

class MiracleOfTheWorldTest : public qmtest::LocationWorld {
protected:
    MiracleOfTheWorldTest() {
        PlayerController::Instance();
        GameController::Instance();
        // The tests fetch models through state_, which has to be the state the game code works on.
        // When another one is current, a new state is made and set up before the miracle is added.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        auto tower = std::make_shared<MiracleOfTheWorldModel>();
        tower->SetName("Tower");
        tower->ItemsNeeded = {Need(kSling, 2)};
        MiracleOfTheWorldModel::UpgradeInfo first, second;
        // Level 0 runs 100 s for 30 coins. Level 1 runs 50 s and costs one key to reach; it has no
        // product until a test gives it one.
        first.ProductionTime = 100;
        first.ProductionResult = Need("Items.Resources.Coins", 30);
        second.ProductionTime = 50;
        second.ItemsNeeded = {Need(kMiracleKey, 1)};
        tower->UpgradeLevels = {first, second};
        state_->StaticDataRoot()->RemoveNode(MiracleOfTheWorldModel::MiraclesGroupName);  // the shipped one
        state_->StaticDataRoot()->AddNode(MiracleOfTheWorldModel::MiraclesGroupName, tower);
        // Fetched back by its path, so the tests work on the node that a lookup in the game state
        // finds.
        miracle = state_->GetModel<MiracleOfTheWorldModel>("Miracles.Tower");
    }
    static std::shared_ptr<InventoryModel::Item> Need(const std::string& path, int count) {
        return std::make_shared<InventoryModel::Item>(path, count);
    }
    InventoryModel& Inventory() { return *PlayerController::Instance()->Inventory(); }
    int Owned(const std::string& path) {
        const auto entry = Inventory().GetInventoryItem(path);
        return entry ? entry->Count : 0;
    }
    void Give(const std::string& path, int count) {
        Inventory().AddInventoryItem(state_->GetModel<ItemModel>(path), count, false);
    }
    std::shared_ptr<MiracleOfTheWorldModel> miracle;
};

TEST_F(MiracleOfTheWorldTest, IdsAndTheSavedRecord) {
    ASSERT_TRUE(miracle);
    EXPECT_EQ(miracle->NameID(), "ID_Text_Miracles.Tower");
    EXPECT_EQ(miracle->BuildDescriptionID(), "ID_Text_Miracles.Tower.BuildDescription");
    EXPECT_EQ(miracle->ProductionTimerName(), "Tower_Production");
    EXPECT_FALSE(miracle->WasBuild());
    const auto json = engine::serial::ToValue(MiracleOfTheWorldData{});
    // The exact text fixes the names, the order and the starting values of the saved fields, so a
    // renamed or added field shows up here.
    EXPECT_EQ(json.dump(), R"({"CurrentLevel":0,"RewardReady":false})");

    auto record = miracle->AttachData();
    // CurrentLevel is an index that counts from zero. Two upgrade levels allow 0 and 1, so 7 is
    // read as 1 and cannot run past the list.
    record->CurrentLevel = 7;
    EXPECT_EQ(miracle->ClampedLevel(), 1) << "a level past the last is cut to it";
}

TEST_F(MiracleOfTheWorldTest, TheBuildNeedsEveryItemAndSpendsThemOnce) {
    std::vector<GameEventType> events;
    [[maybe_unused]] auto conn =
        GameController::Instance()->OnNotify.Add([&](const engine::serial::Any& source, GameEventType t) {
            // Other notices may arrive while items are given or spent; just those whose source is
            // a miracle are kept.
            if (source.As<MiracleOfTheWorldModel>()) events.push_back(t);
        });
    Give(kSling, 1);
    EXPECT_FALSE(MiracleProduction::Build(*miracle, Inventory())) << "one slingshot short";
    EXPECT_FALSE(miracle->WasBuild());
    // A refused build takes nothing, not even the part of the cost that is there.
    EXPECT_EQ(Owned(kSling), 1);

    // 1 + 2 = 3 held, and the build spends 2. The one left shows that neither the build nor the
    // refused call after it took more.
    Give(kSling, 2);
    ASSERT_TRUE(MiracleProduction::Build(*miracle, Inventory()));
    EXPECT_TRUE(miracle->WasBuild());
    EXPECT_EQ(Owned(kSling), 1);
    EXPECT_FALSE(MiracleProduction::Build(*miracle, Inventory())) << "built already";
    EXPECT_EQ(Owned(kSling), 1);
    // Three calls, one event: the two refused builds raise none.
    EXPECT_EQ(events, std::vector<GameEventType>{GameEventType::MiracleOfTheWorldBuild});
}

TEST_F(MiracleOfTheWorldTest, ARunEndsInAWaitingRewardThatIsTakenOnce) {
    EXPECT_FALSE(MiracleProduction::StartProduction(*miracle)) << "not built";
    // Attaching the record is what makes the miracle count as built; no items are asked for on
    // this way.
    miracle->AttachData();
    const auto timer = MiracleProduction::StartProduction(*miracle);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Name(), "Tower_Production");
    EXPECT_EQ(MiracleProduction::RunningTimer(*miracle), timer);
    EXPECT_FALSE(MiracleProduction::StartProduction(*miracle)) << "one run at a time";
    EXPECT_FALSE(MiracleProduction::TakeReward(*miracle));

    timer->Stop(false);
    // The timer is stopped by hand and the end of the run called directly, so the test need not
    // wait 100 s.
    MiracleProduction::FinishProduction(*miracle);
    EXPECT_TRUE(miracle->Data()->RewardReady);
    EXPECT_FALSE(MiracleProduction::StartProduction(*miracle)) << "the reward waits";
    const auto reward = MiracleProduction::TakeReward(*miracle);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->ItemName, "Items.Resources.Coins");
    EXPECT_EQ(reward->Count, 30);
    EXPECT_FALSE(miracle->Data()->RewardReady);
    // Taking the reward cleared the flag, so a second take gives nothing. The same cleared flag
    // lets the next run start.
    EXPECT_FALSE(MiracleProduction::TakeReward(*miracle));
    EXPECT_TRUE(MiracleProduction::StartProduction(*miracle));
}

TEST_F(MiracleOfTheWorldTest, AnUpgradeSpendsTheNextItemsAndCarriesTheTimeRunOver) {
    miracle->AttachData();
    auto timer = MiracleProduction::StartProduction(*miracle);
    ASSERT_TRUE(timer);
    // Cutting 20 s off the 100 s run counts as 20 s already run. The next level needs 50 s, so 50
    // - 20 = 30 s remain after the upgrade.
    timer->Shorten(20'000);
    EXPECT_FALSE(MiracleProduction::Upgrade(*miracle, Inventory())) << "no key";
    // Without the key the level stays, just as a refused build leaves the items.
    EXPECT_EQ(miracle->Data()->CurrentLevel, 0);

    Give(kMiracleKey, 1);
    ASSERT_TRUE(MiracleProduction::Upgrade(*miracle, Inventory()));
    EXPECT_EQ(miracle->Data()->CurrentLevel, 1);
    EXPECT_EQ(Owned(kMiracleKey), 0);
    const auto next = MiracleProduction::RunningTimer(*miracle);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->RemainingTimeMs(), 30'000);
    EXPECT_FALSE(MiracleProduction::Upgrade(*miracle, Inventory())) << "the last level";
}

TEST_F(MiracleOfTheWorldTest, AnUpgradeDuringARunKeepsTheTimeRunOrMakesTheRewardReadyAtOnce) {
    struct Case {
        const char* label;
        float nextSeconds;
        bool running;         // a run is going (else the reward waits since the start)
        std::int64_t leftMs;  // of the new level's run; -1: none runs and the reward waits
    };
    // What remains is the new length minus the time run: 100 - 45 = 55 s. In the second row 30 -
    // 45 is below zero, so no timer runs and the reward is ready at once. In the third nothing was
    // running, and the waiting reward stays.
    for (const Case& c :
         {Case{"60 s run for 45 s, next 100 s", 100, true, 55'000}, Case{"60 s run for 45 s, next 30 s", 30, true, -1},
          Case{"the reward waits, next 100 s", 100, false, -1}}) {
        // Takes the last row back: the record, the controller's timer and the model's link to it
        // are held apart, so each is removed. A run left over would make StartProduction refuse.
        miracle->RemoveDynamicModelData(MiracleOfTheWorldData::DataTypeName);
        BaseGameController::Instance()->RemoveTimer(miracle->ProductionTimerName());
        miracle->RemoveLinkedTimer(miracle->ProductionTimerName());
        miracle->UpgradeLevels[0].ProductionTime = 60;
        miracle->UpgradeLevels[1].ProductionTime = c.nextSeconds;
        miracle->UpgradeLevels[1].ProductionResult = Need("Items.Resources.Coins", 50);
        miracle->AttachData();
        Give(kMiracleKey, 1);
        if (c.running) {
            auto timer = MiracleProduction::StartProduction(*miracle);
            ASSERT_TRUE(timer) << c.label;
            timer->Shorten(45'000);
        } else {
            // Set directly in place of a finished run; no timer exists in this row.
            miracle->Data()->RewardReady = true;
        }
        ASSERT_TRUE(MiracleProduction::Upgrade(*miracle, Inventory())) << c.label;
        const auto next = MiracleProduction::RunningTimer(*miracle);
        if (c.leftMs >= 0) {
            ASSERT_TRUE(next) << c.label;
            EXPECT_EQ(next->RemainingTimeMs(), c.leftMs) << c.label;
            EXPECT_FALSE(miracle->Data()->RewardReady) << c.label;
            continue;
        }
        EXPECT_FALSE(next) << c.label;
        EXPECT_TRUE(miracle->Data()->RewardReady) << c.label;
        const auto reward = MiracleProduction::TakeReward(*miracle);
        ASSERT_TRUE(reward) << c.label;
        // The reward is looked up when it is taken, by the level reached then. A run begun at
        // level 0 therefore pays 50 here and not that level's 30.
        EXPECT_EQ(reward->Count, 50) << c.label << ": the new level's product";
        const auto cycle = MiracleProduction::StartProduction(*miracle);
        ASSERT_TRUE(cycle) << c.label;
        // The next run has its full length: with 30 s it starts at 30,000 ms, and the 45 s from
        // before are not taken off again.
        EXPECT_EQ(cycle->RemainingTimeMs(), static_cast<std::int64_t>(c.nextSeconds * 1000)) << c.label;
    }
}

TEST_F(MiracleOfTheWorldTest, BuildConditionsFollowTheBuildAndTheInvertedOneWaitsForRegistration) {
    MiracleOfTheWorldBuildCondition plain, inverted;
    inverted.Inverted = true;
    for (auto* c : {&plain, &inverted}) {
        c->MiraclePath = "Miracles.Tower";
        c->SetLinkedModel(miracle);
        EXPECT_EQ(c->Miracle(), miracle);
    }
    // Init answers whether the condition is met right now. Nothing is built yet, so the plain one
    // says no and the inverted one yes.
    EXPECT_FALSE(plain.Init());
    EXPECT_TRUE(inverted.Init());
    Give(kSling, 2);
    ASSERT_TRUE(MiracleProduction::Build(*miracle, Inventory()));
    // The notice carries the miracle itself as its source, the same model that was linked to the
    // conditions above.
    const engine::serial::Any source(miracle);
    EXPECT_TRUE(plain.OnNotify(source, GameEventType::MiracleOfTheWorldBuild));
    // The inverted condition is sent no notice here, so it keeps the answer from its first Init.
    // Calling Init again looks at the miracle anew and finds it built.
    EXPECT_TRUE(inverted.Completed) << "events reach only unmet conditions: it stays met";
    EXPECT_FALSE(inverted.Init());
}

}  // namespace
