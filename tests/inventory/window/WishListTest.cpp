// The wish list over the saved record "WishListData": rows show the first paths, deleting moves the next into
// view, an unknown path leaves an empty row, a listed item is not added twice.
#include <gtest/gtest.h>

#include "core/state/GenericDataStorageModel.h"
#include "gui/town/TownTestSupport.h"
#include "inventory/window/WishList.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"

namespace {

class WishListTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
    }
    // A list of `rows` rows, each with an icon and a delete button; it starts in the next frame.
    WishList* MakeList(int rows) {
        auto* root = engine::GameObject::Create("Wishes");
        auto* list = root->AddComponent<WishList>();
        for (int i = 0; i < rows; ++i) {
            auto* row = engine::GameObject::Create("Row" + std::to_string(i));
            row->transform()->SetParent(root->transform());
            auto* icon = engine::GameObject::Create("Icon");
            icon->transform()->SetParent(row->transform());
            icon->AddComponent<engine::ui::UISprite>();
            auto* del = engine::GameObject::Create("Delete");
            del->transform()->SetParent(row->transform());
            // The row's icon and button references are set before the list's first frame, because
            // the list fills its rows when it starts.
            auto* item = row->AddComponent<WishItem>();
            item->ItemSprite.Set(icon->GetComponent<engine::ui::UISprite>());
            item->DeleteButton.Set(del);
            list->Items.emplace_back();
            list->Items.back().Set(item);
        }
        Frames(1);
        return list;
    }
    // Reads the record back from the game state's storage, so the checks see what would be saved
    // and not the list's own view of it.
    std::shared_ptr<WishListData> Saved() {
        return state->GenericDataStorage()->GetData<WishListData>(WishListData::DataTypeName);
    }
    // Describes each row by one string: the item's name, "-" for an empty hidden row, or "?" for a
    // row that shows its button without an item. It also checks that icon and button are switched
    // together.
    static std::vector<std::string> Rows(WishList* list) {
        std::vector<std::string> out;
        for (auto& ref : list->Items) {
            auto* row = ref.Get(list);
            const bool shown = row->DeleteButton.Get(row)->activeSelf();
            EXPECT_EQ(shown, row->ItemSprite.Get(row)->gameObject()->activeSelf());
            out.push_back(row->Item() ? row->Item()->Name() : (shown ? "?" : "-"));
        }
        return out;
    }
};

TEST_F(WishListTest, ExtraPathsStaySavedAndMoveIntoViewAsShownOnesGo) {
    // The record is stored before the list exists, so the list picks it up at its start. Five
    // paths meet four rows, which leaves Hammer saved but not visible.
    auto record = std::make_shared<WishListData>();
    record->ItemIDs = {"Items.HOTools.LightBulb", "Items.Gone.Nothing", "Items.HOTools.Magnet", "Items.HOTools.Beetle",
                       "Items.HOTools.Hammer"};
    state->GenericDataStorage()->AddData(WishListData::DataTypeName, engine::serial::Any(record));
    qmtest::LogCapture log;
    auto* list = MakeList(4);
    EXPECT_EQ(WishList::Inst.Get(), list);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"LightBulb", "-", "Magnet", "Beetle"}));
    EXPECT_EQ(log.Count("Items.Gone.Nothing"), 1);
    // Refreshing meets the unknown path again, yet the log count must stay at one.
    list->UpdateList();
    EXPECT_EQ(log.Count("Items.Gone.Nothing"), 1) << "logged once";

    auto* first = list->Items[0].Get(list);
    // Deleting row 0 drops LightBulb and shifts the rest up by one: the unknown path now empties
    // row 0 instead of row 1, and Hammer moves into the last row. The saved paths go from five to
    // four, with the unknown one still among them.
    engine::ui::UIEventListener::Get(first->DeleteButton.Get(first))->onClick.Raise(first->DeleteButton.Get(first));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"-", "Magnet", "Beetle", "Hammer"}));
    EXPECT_EQ(Saved()->ItemIDs.size(), 4u);

    list->AddItem(state->GetModel<ItemModel>("Items.HOTools.Magnet"));
    EXPECT_EQ(Saved()->ItemIDs.size(), 4u) << "already listed";
    // The destroyed list is gone after the next frame, and the static Inst reference must then
    // read as empty.
    engine::GameObject::Destroy(list->gameObject());
    Frames(1);
    EXPECT_FALSE(WishList::Inst);
}

TEST_F(WishListTest, AFreshGameStartsAnEmptySavedRecord) {
    auto* list = MakeList(2);
    ASSERT_NE(Saved(), nullptr);
    // Both sides are the same shared object, not equal copies, so an edit through the list is
    // already in the saved record.
    EXPECT_EQ(Saved(), list->Data());
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"-", "-"}));
    // The add alone stores the path and refreshes the rows; the test makes no UpdateList call.
    list->AddItem(state->GetModel<ItemModel>("Items.HOTools.Magnet"));
    EXPECT_EQ(Saved()->ItemIDs, std::vector<std::string>{"Items.HOTools.Magnet"});
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Magnet", "-"}));
}

}  // namespace
