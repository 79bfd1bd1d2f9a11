// The collections window in its least form over the shipped template and world: opened by the item guide on a
// collection's piece it names the collection, lists its pieces and points at the asked one; an item no
// collection holds opens it empty.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "inventory/CollectionModel.h"
#include "inventory/widgets/ItemsList.h"
#include "inventory/window/CollectionsView.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "quests/ui/ItemGuideHooks.h"

namespace {

class CollectionsViewTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
    }
    static std::shared_ptr<InventoryModel::Item> Piece(const std::string& path) {
        return std::make_shared<InventoryModel::Item>(path, 1);
    }
};

TEST_F(CollectionsViewTest, TheGuideOpensItOnTheCollectionOfThePieceAndPointsAtIt) {
    ASSERT_TRUE(ItemGuideHooks::openCollections(Piece("Items.Collections.Arrival.Suitcase"), true));
    Frames(30);
    auto* view = dynamic_cast<CollectionsView*>(wm->VisibleViews().empty() ? nullptr : wm->VisibleViews().back());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Collection(), nullptr);
    EXPECT_EQ(view->Collection()->Name(), "Arrival");
    EXPECT_EQ(view->caption.Get(view)->text(), "Arrival");
    auto* list = view->itemsList.Get(view);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Rewards().size(), 3u);
    EXPECT_EQ(list->Rewards()[1]->ItemName, "Items.Collections.Arrival.Suitcase");
    EXPECT_TRUE(view->ArrowShown());
    auto* arrow = view->hintArrow.Get(view);
    auto* cell = list->cells[1].Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(arrow->transform()->position().x, cell->transform()->position().x) << "over the suitcase";
    view->Close();
    Frames(60);

    // Without the arrow, and for an item no collection holds: opened, nothing pointed at or listed.
    auto* plain = CollectionsStarter::Show(Piece("Items.Collections.Arrival.Ticket"), false);
    ASSERT_NE(plain, nullptr);
    Frames(30);
    EXPECT_FALSE(plain->ArrowShown());
    plain->Close();
    Frames(60);
    auto* none = CollectionsStarter::Show(Piece("Items.HOTools.Magnet"), true);
    ASSERT_NE(none, nullptr);
    Frames(30);
    EXPECT_EQ(none->Collection(), nullptr);
    EXPECT_FALSE(none->ArrowShown());
    EXPECT_TRUE(log_.Contains("The collections window finds no collection holding Items.HOTools.Magnet"));
}

}  // namespace
