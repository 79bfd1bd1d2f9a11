/*
 * Checks which received items get a new-item mark, which events follow, and what the watcher keeps
 * in generic storage. The fixture fetches a watcher from that storage and attaches it to the
 * inventory. Its two handlers write "list" and "none" into one vector, so a test can compare the
 * order of events as well as their number. Items arrive through the inventory, so marks come from
 * its notifications and not from direct calls.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "core/state/GenericDataStorageModel.h"
#include "player/InventoryWatcher.h"

namespace {

class InventoryWatcherTest : public qmtest::PlayerWorld {
protected:
    InventoryWatcherTest() { Start(); }
    // Kept apart from the constructor so a test can attach again after Reload has replaced the
    // state. It does not clear events_.
    void Start() {
        watcher_ = InventoryWatcher::FromStorage(*state_->GenericDataStorage());
        watcher_->StartWatch(Inventory());
        watcher_->OnNewItemsListUpdate.Add([this] { events_.push_back("list"); });
        watcher_->OnNoMoreNewItems.Add([this] { events_.push_back("none"); });
    }
    void Give(const std::string& path, int count, bool fromShop = false) {
        Inventory()->AddInventoryItem(Item(path), count, fromShop);
    }
    std::shared_ptr<InventoryWatcher> watcher_;
    std::vector<std::string> events_;
};

}  // namespace

TEST_F(InventoryWatcherTest, FirstReceiptOfAnAcceptedKindMarks) {
    Give("Items.HOTools.LightBulb", 3);
    EXPECT_TRUE(watcher_->IsNewItem("Items.HOTools.LightBulb"));
    Give("Items.HOTools.LightBulb", 2);
    EXPECT_EQ(watcher_->newItems.size(), 1u);
    Give("Items.HOTools.Magnet", 1, true);
    Give("Items.Collections.Arrival.Ticket", 1);
    Give("Items.Resources.Coins", 10);
    EXPECT_EQ(watcher_->newItems.size(), 1u) << "purchases, collection pieces and resources never mark";
    EXPECT_TRUE(watcher_->HasItemsInCategory(ItemModel::ItemType::HOTool));
    EXPECT_EQ(events_, (std::vector<std::string>{"list"}));
}

TEST_F(InventoryWatcherTest, MarkingOldRaisesListChangedThenNoMore) {
    Give("Items.HOTools.LightBulb", 1);
    events_.clear();
    // Magnet was never marked, yet the call still raises "list". "none" stays away because the
    // LightBulb mark remains.
    watcher_->MarkItemAsOld(InventoryModel::Item("Items.HOTools.Magnet", 1));
    EXPECT_EQ(events_, (std::vector<std::string>{"list"}));
    events_.clear();
    watcher_->MarkItemAsOld(InventoryModel::Item("Items.HOTools.LightBulb", 1));
    EXPECT_EQ(events_, (std::vector<std::string>{"list", "none"}));
    events_.clear();
    watcher_->MarkAllItemsAsOld();
    EXPECT_TRUE(events_.empty());
}

TEST_F(InventoryWatcherTest, MarksSurviveAReloadAndAcceptedKindsDoNot) {
    Give("Items.HOTools.Beetle", 1);
    InventoryWatcher::SetIgnoredCategories({ItemModel::ItemType::Collection});
    watcher_.reset();
    Reload();
    // acceptedItemTypes is static and outlives Reload, so it is put back by hand. The size of 6
    // below then shows that loading did not bring the narrowed set back.
    InventoryWatcher::acceptedItemTypes = InventoryWatcher::DefaultAcceptedItemTypes();  // a new run
    Start();
    EXPECT_TRUE(watcher_->IsNewItem("Items.HOTools.Beetle"));
    EXPECT_EQ(watcher_->newItems[0].ItemType, ItemModel::ItemType::HOTool);
    EXPECT_EQ(InventoryWatcher::acceptedItemTypes.size(), 6u);
}

TEST_F(InventoryWatcherTest, ADatumOfAnotherTypeIsReplaced) {
    auto& storage = *state_->GenericDataStorage();
    storage.Set(InventoryWatcher::DataTypeName, engine::serial::Any::Box(std::string("junk")));
    ExpectErrors();
    EXPECT_TRUE(InventoryWatcher::FromStorage(storage));
    EXPECT_TRUE(log_.Contains("Generic data InventoryWatcher is not an inventory watcher"));
}
