/*
 * Checks how worn clothes and active amulets combine into the player's modifiers, and how an
 * amulet starts, ends, conflicts and returns after a reload. The fixture initialises the
 * controller and takes its modifiers object, which the tests read directly. Each active amulet has
 * an entry in modifiers and a timer under its full item path; the two must stay in step, since
 * cancelling and reloading rely on both.
 */
#include <gtest/gtest.h>

#include <climits>

#include "PlayerTestSupport.h"
#include "core/save/Serialization.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

namespace {

class Modifiers : public qmtest::PlayerWorld {
protected:
    Modifiers() {
        player_ = PlayerController::Instance();
        player_->Init();
        mods_ = player_->Modifiers();
    }
    std::shared_ptr<AmuletItemModel> Amulet(const std::string& name) {
        return Model<AmuletItemModel>("Items.Amulets." + name);
    }
    bool Activate(const std::string& name) { return mods_->UseAmulet(Amulet(name)); }

    PlayerController* player_ = nullptr;
    std::shared_ptr<PlayerInfoModifiers> mods_;
};

}  // namespace

TEST_F(Modifiers, NothingActiveLeavesTheDefaults) {
    EXPECT_FLOAT_EQ(mods_->HOCoinsReward, 1.f);
    EXPECT_FLOAT_EQ(mods_->EnergyPrice, 1.f);
    EXPECT_FLOAT_EQ(mods_->EnergyRecoverTime, 1.f);
    // Factors rest at 1, but this limit rests at INT_MAX, so with no amulet it restricts nothing.
    EXPECT_EQ(mods_->MonsterMaxItemsAmount, INT_MAX);
    EXPECT_FALSE(mods_->AllHOIsInDifferenceMode || mods_->EndlessTime || mods_->OracleMode);
    EXPECT_TRUE(mods_->ShopItemsPrices.empty());
}

TEST_F(Modifiers, ClothingAndAmuletsFoldIntoOneFactor) {
    auto info = player_->PlayerInfo();
    info->SetAvatar(PlayerInfoModel::AvatarType::Female);
    info->SetDressed(ItemModel::ItemType::AvatarTop, "Items.Clothes.Female.Top.Top_Long");  // EnergyDec 0.6
    EXPECT_FLOAT_EQ(mods_->ClothesEnergyDec, 0.6f);
    // The decreases are added before they are applied: 1 - 0.6 - 0.5 = -0.1, which is held at 0 so
    // a price cannot turn negative.
    EXPECT_TRUE(Activate("Energy"));  // -0.5
    EXPECT_FLOAT_EQ(mods_->EnergyPrice, 0.f) << "clamped, not -0.1";
    EXPECT_FALSE(Activate("Energy"));
    // The refused second activation left no entry, and neither did the clothing, whose share is
    // kept in ClothesEnergyDec.
    EXPECT_EQ(mods_->modifiers.size(), 1u);

    EXPECT_TRUE(Activate("Coin"));
    EXPECT_FLOAT_EQ(mods_->HOCoinsReward, 2.f);
    EXPECT_TRUE(Activate("ShopA"));
    EXPECT_TRUE(Activate("ShopB"));
    EXPECT_FLOAT_EQ(*mods_->ShopItemsPrices.Find(ItemModel::ItemType::HOTool), 0.5f);
    // A kind that no amulet discounts has no entry at all, so callers must test the result of Find
    // before reading it.
    EXPECT_FALSE(mods_->ShopItemsPrices.Find(ItemModel::ItemType::Weapon));
}

TEST_F(Modifiers, AssigningAmuletsLeaveTheLaterOne) {
    EXPECT_TRUE(Activate("Diff"));
    EXPECT_TRUE(Activate("Sil"));
    EXPECT_TRUE(mods_->AllHOIsInSilhuettesMode);
    EXPECT_FALSE(mods_->AllHOIsInDifferenceMode);
    EXPECT_TRUE(Activate("Reduce25"));
    EXPECT_EQ(mods_->MonsterMaxItemsAmount, 2);
    // The later amulet wins even when it is looser: 4 replaces 2, so the limit is assigned and not
    // taken as the smaller of the two. The two mode flags above follow the same rule.
    EXPECT_TRUE(Activate("Reduce35"));
    EXPECT_EQ(mods_->MonsterMaxItemsAmount, 4);
}

TEST_F(Modifiers, CancellingEndsTheAmuletOnce) {
    ASSERT_TRUE(Activate("Coin"));
    int finished = 0;
    mods_->OnAmuletTimerFinished.Add([&](PlayerInfoModifiers::Modifier*) { ++finished; });
    mods_->CancelAmulet("Items.Amulets.Coin");
    // The second call finds no entry left and must not raise the finished event again.
    mods_->CancelAmulet("Items.Amulets.Coin");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(mods_->modifiers.empty());
    EXPECT_FLOAT_EQ(mods_->HOCoinsReward, 1.f);
}

TEST_F(Modifiers, TheSavedFormHoldsOnlyTheAmuletNames) {
    ASSERT_TRUE(Activate("Coin"));
    const auto json = nlohmann::ordered_json::parse(Serialization::Serialize(*mods_));
    // The reward factor is 2 at this point but is not saved. It has to be worked out again from
    // the names after a load.
    EXPECT_EQ(json, nlohmann::ordered_json::parse(R"({"modifiers":[{"AmuletName":"Items.Amulets.Coin"}]})"));
}

TEST_F(Modifiers, AnActiveAmuletComesBackAfterAReloadWhileItsTimerRuns) {
    ASSERT_TRUE(Activate("Coin"));
    Reload();
    ASSERT_TRUE(BaseGameController::Instance()->GetTimer("Items.Amulets.Coin"));
    // The reload replaced the world behind player_ and mods_, so both are fetched again. Init then
    // matches the saved name with its running timer and restores the factor of 2.
    player_ = PlayerController::Instance();
    player_->Init();
    mods_ = player_->Modifiers();
    ASSERT_EQ(mods_->modifiers.size(), 1u);
    EXPECT_FLOAT_EQ(mods_->HOCoinsReward, 2.f);
}

TEST_F(Modifiers, AStrayTimerOfTheAmuletsNameIsStoppedFirst) {
    // This timer has the amulet's name but no entry in modifiers. Activation must stop it and
    // start its own, or the new entry would have no timer of its own to end it.
    auto stray = std::make_shared<Timer>(std::string("Items.Amulets.Coin"), 100.f);
    ASSERT_TRUE(stray->Start());
    ExpectErrors();
    EXPECT_TRUE(Activate("Coin"));
    // stray still owns the old timer, so its address cannot be reused and the comparison really
    // tells the two timers apart.
    EXPECT_NE(BaseGameController::Instance()->GetTimer("Items.Amulets.Coin"), stray);
    EXPECT_TRUE(log_.Contains("a timer of its name ran without an entry; stopped"));
    mods_->CancelAmulet("Items.Amulets.Coin");
    EXPECT_TRUE(mods_->modifiers.empty()) << "the amulet can end";
}

TEST_F(Modifiers, IncompatibleAmulets) {
    const auto a = Amulet("A");
    const auto b = Amulet("B");
    ASSERT_TRUE(Activate("B"));
    // A is refused because B is active and conflicts with it, while B below is refused because it
    // is running itself. CanBeUsedIfNoOtherAmulets leaves the conflict out, so A passes there.
    EXPECT_FALSE(a->CanBeUsed());
    const auto conflicts = a->FindConflictingAmulets();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0]->GetFullPath(), "Items.Amulets.B");
    EXPECT_TRUE(a->CanBeUsedIfNoOtherAmulets());
    EXPECT_FALSE(b->CanBeUsed()) << "already active";
}

TEST_F(Modifiers, UsingAnAmuletSpendsOneAndReportsIt) {
    const auto coin = Amulet("Coin");
    player_->Inventory()->AddInventoryItem(coin, 2, false);
    int used = 0;
    GameController::Instance()->OnNotify.Add([&](engine::serial::Any, GameController::EventType t) {
        if (t == GameController::EventType::ItemWasUsed) ++used;
    });
    EXPECT_TRUE(coin->Use());
    EXPECT_EQ(player_->Inventory()->GetInventoryItem("Items.Amulets.Coin")->Count, 1);
    EXPECT_EQ(used, 1);
    // One amulet is still held, so the refusal comes from the first one being active and not from
    // an empty stock.
    EXPECT_FALSE(coin->Use());
}
