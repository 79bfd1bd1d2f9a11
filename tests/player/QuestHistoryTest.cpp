/*
 * Tests the quest history lists kept by the game controller: items are stored as path hashes,
 * monsters and collections as names, and adding an entry twice leaves it listed once. The fixture
 * builds inventory entries that carry their model, and the tests pass them to the controller
 * singleton. The second test saves and reloads to show that the lists come back from the save.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"

namespace {

class QuestHistory : public qmtest::PlayerWorld {
protected:
    InventoryModel::Item Entry(const std::string& path) {
        InventoryModel::Item entry(path, 1);
        entry.Model = Item(path);
        return entry;
    }
};

}  // namespace

TEST_F(QuestHistory, FlaggedModelIsAppendedOnceAndBarePathsByHash) {
    auto* gc = GameController::Instance();
    const auto bulb = Entry("Items.HOTools.LightBulb");
    ASSERT_TRUE(bulb.Model);
    EXPECT_FALSE(gc->ContainsItemsHistory(bulb));

    gc->AddItemToHistory(bulb);
    gc->AddItemToHistory(bulb);  // a second quest asking for it
    // No model is set here, so the history has only the path's hash to recognise this entry by.
    const InventoryModel::Item bare("Items.Nowhere.Thing", 1);
    gc->AddItemToHistory(bare);
    gc->AddItemToHistory(bare);

    const auto bulbHash = bulb.Model->PathHash();
    const auto bareHash = ItemModel::GetPathHash("Items.Nowhere.Thing");
    EXPECT_EQ(gc->QuestItemsHistory(), (std::vector<std::int32_t>{bulbHash, bareHash}));
    EXPECT_TRUE(gc->ContainsItemsHistory(bulb));
    EXPECT_TRUE(gc->ContainsItemsHistory(bare));

    gc->RemoveQuestItemFromHistory(bare);
    gc->RemoveQuestItemFromHistory(bulb);
    EXPECT_TRUE(gc->QuestItemsHistory().empty());
    EXPECT_FALSE(gc->ContainsItemsHistory(bulb));
    EXPECT_FALSE(gc->ContainsItemsHistory(bare));
}

TEST_F(QuestHistory, ListsSurviveAReloadAndAnUnprocessedModelReadsTheList) {
    auto* gc = GameController::Instance();
    gc->AddItemToHistory(Entry("Items.HOTools.Magnet"));
    gc->AddMonsterToHistory("NPC.Wolf");
    gc->AddMonsterToHistory("NPC.Wolf");
    gc->AddCollectionToSortOrder("Arrival");
    gc->AddCollectionToSortOrder("Arrival");

    Reload();

    // Reload disposes the controllers, so the earlier pointer is dead and the instance must be
    // fetched again.
    gc = GameController::Instance();
    EXPECT_EQ(gc->QuestMonstersHistory(), std::vector<std::string>{"NPC.Wolf"});
    EXPECT_EQ(gc->CollectionsSortOrder(), std::vector<std::string>{"Arrival"});
    const auto magnet = Entry("Items.HOTools.Magnet");
    ASSERT_TRUE(magnet.Model);
    // The freshly loaded model carries no processed flag yet, so the lookup below has to find the
    // magnet through the saved list.
    EXPECT_FALSE(magnet.Model->HistoryProcessed());
    EXPECT_TRUE(gc->ContainsItemsHistory(magnet));
}
