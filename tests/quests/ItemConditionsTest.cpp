/*
 * Item conditions are tested inside a running quest world: quests are written as storage records,
 * loaded and started, and their first condition is then watched while the inventory or the profile
 * changes. An item is judged by the inventory entry that the event carries, coins by the value in
 * the player's profile. Some events go through the hub, others straight to the condition when its
 * own answer matters.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "quests/FindItemCondition.h"

namespace {

using questtest::Find;
using questtest::Record;

const std::string kRoot = Record("Root", R"({"name":"Root"})");
const std::string kKey = "Items.Keys.WateringCan";

// The condition text is pasted into the array unquoted, so it must be a complete JSON object.
std::string Def(const std::string& name, const std::string& condition) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + condition + "]}");
}

class ItemConditionsTest : public questtest::QuestWorld {
protected:
    // Gives null when the first condition is of another kind, and throws when the quest has no
    // condition.
    std::shared_ptr<FindItemCondition> ConditionOf(const std::string& quest) {
        return std::dynamic_pointer_cast<FindItemCondition>(Quest(quest)->SourceModel()->CompleteConditions.at(0));
    }
    // Returns the inventory's own entry for the path, not what was just added: adding 2 and then 1
    // yields an entry of 3, and that total is what the condition compares.
    std::shared_ptr<InventoryModel::Item> Add(const std::string& path, int count) {
        auto* player = PlayerController::Instance();
        player->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(path), count, false);
        return player->Inventory()->GetInventoryItem(path);
    }
};

}  // namespace

TEST_F(ItemConditionsTest, CoinsAreMetByTheProfilesValueOnParameterChangesOnly) {
    // With 500 coins the condition is met as soon as it is registered; with 120 it has to wait for
    // a change.
    for (const int coins : {500, 120}) {
        SCOPED_TRACE(coins);
        Load(kRoot + Def("Q", Find("Items.Resources.Coins", 500)) + Def("Other", Find(kKey, 9)));
        // Set between loading and starting, because registration already looks at the value.
        PlayerController::Instance()->PlayerInfo()->SetCoins(coins);
        Start();
        const auto condition = ConditionOf("Q");
        EXPECT_EQ(condition->Completed, coins >= 500) << "at registration";
        if (coins < 500) {
            GC()->Notify(engine::serial::Any(Add(kKey, 3)), GameEventType::ItemWasFound);
            EXPECT_FALSE(condition->Completed) << "finding items is not earning coins";
            // No event is sent by hand here: setting the coins is itself enough to reach the
            // condition.
            PlayerController::Instance()->PlayerInfo()->SetCoins(500);
            EXPECT_TRUE(condition->Completed);
        }
        // The next pass loads the world afresh, so the controllers, the game state and the base
        // controller of this one must go first.
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

TEST_F(ItemConditionsTest, AnItemIsMetByTheEntryThatReachesTheCountAndStaysMetWhenSpent) {
    Load(kRoot + Def("Q", Find(kKey, 3)));
    Start();
    const auto condition = ConditionOf("Q");
    EXPECT_FALSE(condition->Completed) << "no entry at registration";
    GC()->Notify(engine::serial::Any(Add(kKey, 2)), GameEventType::ItemWasFound);
    EXPECT_FALSE(condition->Completed);
    // Its count of 5 would satisfy the 3 asked for, so only the different path can keep the
    // condition unmet.
    auto other = std::make_shared<InventoryModel::Item>("Items.Keys.Other", 5);
    condition->OnNotify(engine::serial::Any(other), GameEventType::ItemWasFound);
    EXPECT_FALSE(condition->Completed) << "another item's entry";
    const auto entry = Add(kKey, 1);
    EXPECT_TRUE(condition->OnNotify(engine::serial::Any(entry), GameEventType::ItemWasFound));
    // Takes the whole stock of 3 away again, with the condition already met.
    PlayerController::Instance()->Inventory()->RemoveInventoryItem(kKey, 3, ResourceAnalytics::ItemSpentType::Unlock);
    EXPECT_TRUE(condition->Completed) << "spending does not unmeet it in this run";
    condition->OnNotify(nullptr, GameEventType::ItemWasFound);
    EXPECT_TRUE(condition->Completed) << "an event without an entry changes nothing";
}

// The clone is made through the base type, so the cast proves that the derived kind survives. The
// item must be a copy of its own, or changing the clone's count would change the original's as
// well.
TEST_F(ItemConditionsTest, ClonesCopyTheItemAndTheCounterFlag) {
    Load(kRoot + Def("Q", R"({"$type":"BuyItemCondition, Quillmere","ItemToFind":{"ItemName":")" + kKey +
                              R"(","Count":4},"HideCounter":true})"));
    Start();
    const auto condition = ConditionOf("Q");
    const auto clone = std::dynamic_pointer_cast<BuyItemCondition>(condition->Clone());
    ASSERT_TRUE(clone);
    ASSERT_NE(clone->ItemToFind, condition->ItemToFind) << "its own item";
    EXPECT_EQ(clone->ItemToFind->ItemName, kKey);
    EXPECT_EQ(clone->ItemToFind->Count, 4);
    EXPECT_TRUE(clone->HideCounter);
    EXPECT_EQ(clone->GetGUIType(), "BuyItem");
    // The path spells it "WateringCan", so the search ignores case.
    EXPECT_TRUE(condition->ContainsText("wateringcan"));
}
