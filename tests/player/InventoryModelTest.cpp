/*
 * Checks how the inventory adds, removes, orders and saves its entries, and what it reports to
 * listeners and analytics on the way. The fixture builds on a shared player world that supplies
 * the game state, the item definitions and the reload. Entries are shared pointers, so tests hold
 * one across a change and see it updated in place or emptied after removal. Tests that provoke a
 * logged error announce it with ExpectErrors before the step that logs it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "PlayerTestSupport.h"
#include "platform/base/Files.h"

namespace {

using Spent = ResourceAnalytics::ItemSpentType;
using Entry = std::shared_ptr<InventoryModel::Item>;

class InventoryModelTest : public qmtest::PlayerWorld {
protected:
    // Gives the last segment of each item's path in the order the inventory walks its entries,
    // which is also the order that must survive a save.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& e : Inventory()->Items()) names.push_back(DataNode::GetDataNodeNameFromPath(e->ItemName));
        return names;
    }
    void Add(const std::string& tool, int count = 1) {
        Inventory()->AddInventoryItem(Item("Items.HOTools." + tool), count, false);
    }
    // A count of 0 takes the whole entry, however many it holds.
    void Remove(const std::string& tool) { Inventory()->RemoveInventoryItem("Items.HOTools." + tool, 0, Spent::Use); }
};

}  // namespace

TEST_F(InventoryModelTest, AdditionsReportTheEntryAndTheCountAdded) {
    auto inv = Inventory();
    std::vector<std::pair<Entry, int>> added;
    inv->OnInventoryItemAdded.Add([&](Entry e, int n, bool) { added.emplace_back(e, n); });
    std::vector<Entry> found;
    // The hub sends every kind of event to this listener, so it keeps only found items. The source
    // arrives untyped and is cast back to the entry.
    GameController::Instance()->OnNotify.Add([&](engine::serial::Any source, GameController::EventType t) {
        if (t == GameController::EventType::ItemWasFound) found.push_back(source.As<InventoryModel::Item>());
    });

    inv->AddInventoryItem(Item("Items.HOTools.LightBulb"), 3, false);
    const Entry entry = inv->GetInventoryItem("Items.HOTools.LightBulb");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Count, 3);
    // The hub announces the same object that the inventory holds, not a copy.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], entry);
    inv->AddInventoryItem(Item("Items.HOTools.LightBulb"), 2, false);
    // The second addition raises the count of the entry already held and makes no new one.
    EXPECT_EQ(entry->Count, 5);
    ASSERT_EQ(added.size(), 2u);
    // Listeners get the amount added, 3 and then 2, and not the new total of 5.
    EXPECT_EQ(added[0].second, 3);
    EXPECT_EQ(added[1].second, 2);
    EXPECT_EQ(added[1].first, entry);
}

TEST_F(InventoryModelTest, RemovalTakesAPartOrTheWholeEntry) {
    struct Case {
        int remove;
        int left;  // -1: the entry is gone
        int reported;
    };
    // Starting from 5: removing 5 or more, 0 or a negative number takes the entry whole and
    // reports 5, never the number asked for. Removing 2 leaves 3 and reports 2.
    for (const Case& c : {Case{5, -1, 5}, Case{7, -1, 5}, Case{0, -1, 5}, Case{-2, -1, 5}, Case{2, 3, 2}}) {
        auto inv = Inventory();
        // Clears whatever an earlier row left, so each row starts from exactly 5. It does nothing
        // when the item is not held.
        inv->RemoveInventoryItem("Items.HOTools.Magnet", 0, Spent::Use);
        inv->AddInventoryItem(Item("Items.HOTools.Magnet"), 5, false);
        // A value no removal reports, so a listener that was never called shows up as a failure.
        int reported = -100;
        Entry removedEntry;
        const auto conn = inv->OnInventoryItemRemoved.Add([&](Entry e, int n) {
            reported = n;
            removedEntry = e;
        });
        const Entry held = inv->GetInventoryItem("Items.HOTools.Magnet");
        inv->RemoveInventoryItem(Item("Items.HOTools.Magnet"), c.remove, Spent::Use);
        // The listener refers to variables of this pass of the loop and must be gone before they
        // are, or the next removal would write to dead ones.
        inv->OnInventoryItemRemoved.Remove(conn);
        EXPECT_EQ(reported, c.reported) << c.remove;
        EXPECT_EQ(removedEntry, held) << "the entry is passed even after it left";
        const Entry now = inv->GetInventoryItem("Items.HOTools.Magnet");
        if (c.left < 0) {
            EXPECT_FALSE(now) << c.remove;
            // The pointer held here keeps the removed entry alive, now with a count of 0.
            EXPECT_EQ(held->Count, 0);
        } else {
            ASSERT_TRUE(now);
            EXPECT_EQ(now->Count, c.left);
        }
    }
    // The removals above sent events of their own, which would spoil the check for an empty list.
    engine::services::Analytics::ClearSent();
    int events = 0;
    Inventory()->OnInventoryItemRemoved.Add([&](Entry, int) { ++events; });
    Inventory()->RemoveInventoryItem("Items.HOTools.Beetle", 1, Spent::Use);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(engine::services::Analytics::Sent().empty()) << "removing what is not held does nothing";
}

TEST_F(InventoryModelTest, SpendEventCarriesItsParametersInOrder) {
    Add("Beetle", 4);
    // Takes 1 of 4, so the event's Count below is the 1 spent and not the 3 left.
    Inventory()->RemoveInventoryItem("Items.HOTools.Beetle", 1, Spent::Craft);
    // An entry whose path names no definition is named by the path's last segment.
    auto orphan = std::make_shared<ItemModel>("Ghost");
    Inventory()->AddInventoryItem(orphan, 2, false);
    Inventory()->RemoveInventoryItem("Ghost", 2, Spent::Other);

    const auto sent = engine::services::Analytics::Sent();
    // Two additions and two removals give two events: additions send none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "ItemSpend");
    std::vector<std::string> keys;
    // The keys are gathered into a list because the comparison has to cover their order too; the
    // lookups by name below would not notice a change in it.
    for (const auto& p : sent[0].parameters) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Name", "Count", "Action", "Level", "Coins", "Crystals"}));
    EXPECT_EQ(sent[0].strings.at("Name"), "Beetle");
    EXPECT_EQ(sent[0].floats.at("Count"), 1.f);
    EXPECT_EQ(sent[0].strings.at("Action"), "Craft");
    EXPECT_EQ(sent[0].floats.at("Level"), 0.f);
    EXPECT_EQ(sent[1].strings.at("Name"), "Ghost");
    EXPECT_EQ(sent[1].strings.at("Action"), "Other");
}

TEST_F(InventoryModelTest, StoredOrderReusesTheSlotFreedLast) {
    Add("LightBulb");
    Add("Magnet");
    Add("Beetle");
    // Magnet held the second slot, and Hidden takes it instead of going to the end.
    Remove("Magnet");
    Add("Hidden");
    EXPECT_EQ(Order(), (std::vector<std::string>{"LightBulb", "Hidden", "Beetle"}));

    // Frees the second slot and then the third. Beetle, added next, gets the third as the one
    // freed last, and Magnet gets the second.
    Remove("Hidden");
    Remove("Beetle");
    Add("Beetle");
    Add("Magnet");
    EXPECT_EQ(Order(), (std::vector<std::string>{"LightBulb", "Magnet", "Beetle"}));
    // The order, gaps reused and all, must come back the same from the saved form.
    Reload();
    EXPECT_EQ(Order(), (std::vector<std::string>{"LightBulb", "Magnet", "Beetle"}));
    EXPECT_TRUE(Inventory()->GetInventoryItem("Items.HOTools.Magnet")->Model) << "links resolved after a reload";
}

TEST_F(InventoryModelTest, SavedEntriesKeepTheirFiveMembers) {
    Add("Magnet", 2);
    auto e = Inventory()->GetInventoryItem("Items.HOTools.Magnet");
    e->Prioritized = true;
    e->PercentageList = {true, false};
    Reload();
    // Looked up again because the old pointer still has the values set by hand and would prove
    // nothing about the save.
    e = Inventory()->GetInventoryItem("Items.HOTools.Magnet");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Count, 2);
    EXPECT_TRUE(e->Prioritized);
    EXPECT_EQ(e->PercentageList, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(e->Percentage, 0.5f);
}

TEST_F(InventoryModelTest, AnAdditionPastThe32BitRangeSaturates) {
    // One below the largest 32-bit value, so adding 5 would overflow. The count stops at the
    // maximum and the error is logged.
    Add("Magnet", INT32_MAX - 1);
    ExpectErrors();
    Add("Magnet", 5);
    EXPECT_EQ(Inventory()->GetInventoryItem("Items.HOTools.Magnet")->Count, INT32_MAX);
    EXPECT_TRUE(log_.Contains("would leave the 32-bit range"));
}

TEST_F(InventoryModelTest, AnEntryWithoutItemNameIsSkippedOnRead) {
    // The Beetle entry has a key and a count but no ItemName. The key is not used in its place.
    const std::string save = R"({"dynamicDataRoot":{"name":"DynamicRoot","nestedData":{"Inventory":{"name":"Inventory",
        "nestedData":{"Inventory":{"$type":"InventoryModel, Quillmere","name":"Inventory","InventoryItems":{
        "Items.HOTools.Magnet":{"ItemName":"Items.HOTools.Magnet","Count":2},
        "Items.HOTools.Beetle":{"Count":4}},"nestedData":{}}}}}}})";
    ExpectErrors();
    // The running state is taken down, controllers first, before a new one is made to load the
    // text.
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    state_ = std::make_shared<QuillmereCGS>();
    // Loading succeeds in spite of the bad entry, and the good one beside it is kept.
    ASSERT_TRUE(state_->LoadFromData(save, false));
    const auto inv = Inventory();
    EXPECT_TRUE(inv->GetInventoryItem("Items.HOTools.Magnet"));
    EXPECT_FALSE(inv->GetInventoryItem("Items.HOTools.Beetle"));
    EXPECT_TRUE(
        log_.Contains("Inventory Inventory.Inventory: entry \"Items.HOTools.Beetle\" without an item name skipped"));
}

TEST(InventoryItem, UseReturnAndText) {
    InventoryModel::Item magnet("Items.HOTools.Magnet", 2);
    EXPECT_EQ(magnet.ToString(), "Items.HOTools.Magnet(2),P:0.5,Pr:False");
    // A count of -1 means unlimited: Use and Return leave it alone, and it counts as 1 real item.
    InventoryModel::Item unlimited("x", -1);
    unlimited.Use();
    unlimited.Return();
    EXPECT_EQ(unlimited.Count, -1);
    EXPECT_EQ(unlimited.GetRealItemsCount(), 1);
    InventoryModel::Item last("y", 1);
    last.Prioritized = true;
    last.PercentageList = {true};
    // Using the last one takes the count to 0 and also clears the priority mark and the percentage
    // list. A further Use stays at 0 and does not slip to -1, which would mean unlimited.
    last.Use();
    EXPECT_EQ(last.Count, 0);
    EXPECT_FALSE(last.Prioritized);
    EXPECT_TRUE(last.PercentageList.empty());
    last.Use();
    EXPECT_EQ(last.Count, 0);
    // Equal despite a different percentage, while the names are compared with case.
    EXPECT_TRUE(magnet.Compare(InventoryModel::Item("Items.HOTools.Magnet", 2, 0.9f)));
    EXPECT_FALSE(magnet.Compare(InventoryModel::Item("Items.HOTools.magnet", 2)));
    // Clone returns a more general type; the cast gives null if the copy is not an inventory item.
    const auto copy = std::dynamic_pointer_cast<InventoryModel::Item>(last.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ItemName, "y");
}

TEST_F(InventoryModelTest, IsEnoughNeedsAnEntry) {
    // Even a need of 0 is not met while no entry exists.
    EXPECT_FALSE(Inventory()->IsEnough(InventoryModel::Item("Items.HOTools.Magnet", 0)));
    Add("Magnet", 2);
    EXPECT_TRUE(Inventory()->IsEnough(InventoryModel::Item("Items.HOTools.Magnet", 2)));
    EXPECT_FALSE(Inventory()->IsEnough(InventoryModel::Item("Items.HOTools.Magnet", 3)));
    // One entry of count 2 gives a list of size 1, since entries are listed and not single items.
    EXPECT_EQ(Inventory()->GetInventoryItems(ItemModel::ItemType::HOTool).size(), 1u);
    EXPECT_TRUE(Inventory()->GetInventoryItems(ItemModel::ItemType::Collection).empty());
}

TEST_F(InventoryModelTest, AFailingHubListenerIsLoggedAndTheAdditionStands) {
    // This listener throws on every hub event. The inventory's own listener must still hear of the
    // addition, and the count passed to it must be the full 2.
    GameController::Instance()->OnNotify.Add(
        [](engine::serial::Any, GameController::EventType) { throw std::runtime_error("listener broke"); });
    int added = 0;
    Inventory()->OnInventoryItemAdded.Add([&](Entry, int n, bool) { added += n; });
    ExpectErrors();
    Add("Magnet", 2);
    EXPECT_EQ(added, 2);
    EXPECT_TRUE(log_.Contains("Game event ItemWasFound of Items.HOTools.Magnet failed: listener broke"));
}

TEST_F(InventoryModelTest, TheStartingInventoryIsWrittenAtTheFirstSave) {
    // Nothing is added here, so what the save writes is the inventory as it starts out.
    ASSERT_TRUE(Inventory());
    state_->Save();
    EXPECT_TRUE(state_->DynamicDataRoot()->Find(InventoryModel::Path));
}
