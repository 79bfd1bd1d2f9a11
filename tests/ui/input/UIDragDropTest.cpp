#include <gtest/gtest.h>

#include "ui/UITestSupport.h"
#include "platform/ui/layout/UIAnchor.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/input/UIDragDropItem.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/UITools.h"

using namespace uitest;

namespace {

std::vector<std::string>* g_seen = nullptr;

// Records what the item's hooks were told; registered so that copies made for dragging are watched too.
class WatchedItem : public UIDragDropItem {
public:
    static void Describe(engine::Schema<WatchedItem>& s) { s.Base<UIDragDropItem>(); }

protected:
    void OnClone(GameObject* original) override { Put("clone-of:" + original->name()); }
    void OnDragDropStart() override {
        Put("start");
        UIDragDropItem::OnDragDropStart();
    }
    void OnDragDropRelease(GameObject* surface) override {
        UIDragDropItem::OnDragDropRelease(surface);
        Put("release:" + (surface ? surface->name() : std::string("-")) +
            " parent:" + transform()->parent()->gameObject()->name());
    }

private:
    void Put(const std::string& s) {
        if (g_seen) g_seen->push_back(s);
    }
};
QM_COMPONENT(WatchedItem, "Test.WatchedItem");

class DragDrop : public qmtest::AppTest {
protected:
    DragDrop() {
        UICamera::ResetState();
        g_seen = &seen;
        shelf = Add<UIGrid>("Shelf");
        shelf->cellWidth = 100;
        box = Obj("Box", nullptr, {500, 0, 0});
        box->AddComponent<UIDragDropContainer>();
        boxGrid = box->AddComponent<UIGrid>();
        boxGrid->cellWidth = 50;
        for (const char* n : {"i0", "i1", "i2"}) {
            auto* item = static_cast<WatchedItem*>(Obj(n, shelf->gameObject())->AddComponent("Test.WatchedItem"));
            Widget("Pic", item->gameObject(), 40, 40);
            items.push_back(item);
        }
        shelf->Reposition();
    }
    void DragTo(GameObject* from, GameObject* to, Vector2 move) {
        UICamera::Press(from);
        UICamera::Drag(from, move * 0.5f);
        UICamera::Drag(to, move * 0.5f);
        UICamera::Release(to);
    }
    UIGrid* shelf = nullptr;
    UIGrid* boxGrid = nullptr;
    GameObject* box = nullptr;
    std::vector<WatchedItem*> items;
    ~DragDrop() override { g_seen = nullptr; }
    std::vector<std::string> seen;
};

TEST_F(DragDrop, AnItemDroppedOnAContainerMovesThereAndBothLayoutsFollow) {
    DragTo(items[0]->gameObject(), box, {500, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "release:Box parent:Box"}));
    EXPECT_EQ(items[0]->transform()->parent(), box->transform());
    EXPECT_EQ(items[0]->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(items[1]->transform()->localPosition(), (Vector3{0, 0, 0}));  // the shelf closed the gap
    EXPECT_EQ(items[2]->transform()->localPosition(), (Vector3{100, 0, 0}));
    EXPECT_FALSE(items[0]->isDragging());
}

TEST_F(DragDrop, DroppedElsewhereTheItemGoesBack) {
    auto* floor = Obj("Floor");
    DragTo(items[1]->gameObject(), floor, {0, -300});
    EXPECT_EQ(items[1]->transform()->parent(), shelf->transform());
    EXPECT_EQ(items[1]->transform()->localPosition(), (Vector3{100, 0, 0}));
}

TEST_F(DragDrop, ACloneIsDraggedAndAnUnplacedCloneIsRemoved) {
    items[2]->cloneOnDrag = true;
    DragTo(items[2]->gameObject(), box, {300, 0});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "clone-of:i2");
    EXPECT_EQ(seen[1], "start");
    EXPECT_EQ(box->transform()->childCount(), 1);
    EXPECT_TRUE(box->transform()->GetChild(0)->gameObject()->GetComponent<UIDragDropItem>()->isClone());
    EXPECT_EQ(items[2]->transform()->parent(), shelf->transform());  // the original stays

    seen.clear();
    DragTo(items[2]->gameObject(), Obj("Floor"), {0, 300});
    Frames(1);
    EXPECT_EQ(shelf->transform()->childCount(), 3);
    EXPECT_EQ(box->transform()->childCount(), 1);
}

TEST_F(DragDrop, PressAndHoldItemsWaitBeforeTheyMove) {
    items[0]->restriction = UIDragDropItem::Restriction::PressAndHold;
    DragTo(items[0]->gameObject(), box, {500, 0});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(items[0]->transform()->parent(), shelf->transform());

    UICamera::Press(items[0]->gameObject());
    Frames(61, 1.f / 60);
    UICamera::Drag(box, {100, 0});
    UICamera::Release(box);
    EXPECT_EQ(items[0]->transform()->parent(), box->transform());
}

TEST_F(DragDrop, AOneShotAnchorPlacesOnceUntilEnabledAgain) {
    auto* frame = Widget("Frame", nullptr, 200, 100, {10, 10, 0});
    auto* anchor = Obj("Badge")->AddComponent<UIAnchor>();
    anchor->container.Set(frame->gameObject());
    anchor->side = UIAnchor::Side::TopRight;
    anchor->pixelOffset = {-5, -5};
    Frames(1);
    EXPECT_EQ(anchor->transform()->position(), (Vector3{105, 55, 0}));
    EXPECT_FALSE(anchor->enabled());
    frame->transform()->SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(anchor->transform()->position(), (Vector3{105, 55, 0}));
    anchor->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(anchor->transform()->position(), (Vector3{95, 45, 0}));
}

TEST_F(DragDrop, PixelPerfectPassRoundsEveryLevel) {
    auto* top = Widget("Top", nullptr, 10, 10, {0.5f, 1.5f, 3});
    top->transform()->SetLocalScale({-2, 3, 1});
    auto* plain = Obj("Plain", top->gameObject(), {2.5f, -2.5f, 0});
    auto* deep = Widget("Deep", plain, 10, 10, {7.5f, 0.4f, 0});
    UITools::MakePixelPerfect(top->transform());
    EXPECT_EQ(top->transform()->localPosition(), (Vector3{0, 2, 3}));
    EXPECT_EQ(top->transform()->localScale(), (Vector3{-1, 1, 1}));
    EXPECT_EQ(plain->transform()->localPosition(), (Vector3{2, -2, 0}));
    EXPECT_EQ(deep->transform()->localPosition(), (Vector3{8, 0, 0}));
}

}  // namespace
