// The drag-and-drop item's events: whether a drop moved it to another parent, and the copy made of it.
#include <gtest/gtest.h>

#include "gui/widgets/UIDragDropItemWithEvents.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;

// Records the item's events as words in one list, so a test can check which events came and in
// what order. The shelf is a plain parent, while the basket has the container component that makes
// it a drop target.
class DragDropItemTest : public qmtest::AppTest {
protected:
    DragDropItemTest() {
        shelf = GameObject::Create("Shelf");
        basket = GameObject::Create("Basket");
        basket->AddComponent<engine::ui::UIDragDropContainer>();
        auto* go = GameObject::Create("Apple", shelf->transform());
        item = go->AddComponent<UIDragDropItemWithEvents>();
        item->OnStartDragDroping.Add([this] { fired.push_back("start"); });
        item->OnReparentAfterDrag.Add([this] { fired.push_back("reparent"); });
        item->OnNotReparentAfterDrag.Add([this] { fired.push_back("stay"); });
        item->OnCloneItem.Add([this](GameObject* copy) { fired.push_back("clone:" + copy->name()); });
        Frames(1);
    }
    GameObject* shelf = nullptr;
    GameObject* basket = nullptr;
    UIDragDropItemWithEvents* item = nullptr;
    std::vector<std::string> fired;
};

TEST_F(DragDropItemTest, DropTellsWhetherTheParentChanged) {
    EXPECT_EQ(item->pressAndHoldDelay, 1);
    EXPECT_TRUE(item->interactable);
    // Drags are driven by direct calls, with no pointer input, so the press-and-hold delay plays
    // no part.
    item->StartDragging();
    item->StopDragging(nullptr);  // dropped nowhere: back on the shelf
    EXPECT_EQ(item->transform()->parent(), shelf->transform());
    item->StartDragging();
    item->StopDragging(basket);
    EXPECT_EQ(item->transform()->parent(), basket->transform());
    // The whole list is compared, so a surplus event, such as a clone or a second start, fails the
    // test too.
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "stay", "start", "reparent"}));
}

TEST_F(DragDropItemTest, CopyMadeForDraggingIsReported) {
    item->cloneOnDrag = true;
    item->StartDragging();
    // A drag that makes a copy adds just the clone entry to the list, with no start beside it.
    ASSERT_EQ(fired.size(), 1u);
    // Searching backwards from position 0 is a prefix test, so the copy's name may carry a suffix
    // after Apple.
    EXPECT_EQ(fired[0].rfind("clone:Apple", 0), 0u) << fired[0];
    EXPECT_EQ(shelf->transform()->childCount(), 2);
}

}  // namespace
