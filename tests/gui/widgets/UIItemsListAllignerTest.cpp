/*
 * Checks a list aligner that scrolls a view until an item's left edge meets the view's left edge.
 * The fixture builds a clipped panel with a horizontal scroll view and a grid of eight items;
 * tests centre an item or imitate a drag, then step frames until the view has come to rest. The
 * input state in UICamera is static, so it is reset before and after a test. Positions are
 * compared within half a unit, as the view glides to its place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/widgets/UIItemsListAlligner.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/SpringPanel.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/widgets/UIWidget.h"
#include "support/TestSupport.h"

using engine::GameObject;

namespace {

// A horizontal row of eight 100-wide items in a view 200 wide: two items fit.
class AllignerTest : public qmtest::AppTest {
protected:
    AllignerTest() {
        engine::ui::UICamera::ResetState();
        GameObject* viewGo = GameObject::Create("View");
        panel = viewGo->AddComponent<engine::ui::UIPanel>();
        panel->clipping = engine::ui::UIPanel::Clipping::SoftClip;
        panel->SetBaseClipRegion({0, 0, 200, 100});
        view = viewGo->AddComponent<engine::ui::UIScrollView>();
        view->movement = engine::ui::UIScrollView::Movement::Horizontal;
        view->dragEffect = engine::ui::UIScrollView::DragEffect::Momentum;
        view->restrictWithinPanel = false;
        GameObject* gridGo = GameObject::Create("Grid", viewGo->transform());
        grid = gridGo->AddComponent<engine::ui::UIGrid>();
        grid->cellWidth = 100;
        grid->cellHeight = 100;
        grid->pivot = engine::ui::Pivot::Center;
        for (int i = 0; i < 8; ++i) {
            auto* w = GameObject::Create("Item" + std::to_string(i), gridGo->transform())
                          ->AddComponent<engine::ui::UIWidget>();
            w->SetDimensions(100, 100);
        }
        // The grid object is inactive while the aligner is added, so the aligner first becomes
        // active with the items, grid and view already in place.
        gridGo->SetActive(false);
        alligner = gridGo->AddComponent<UIItemsListAlligner>();
        gridGo->SetActive(true);
        finger = GameObject::Create("Finger");
        Frames(1);  // the grid lays the items out
    }
    ~AllignerTest() override { engine::ui::UICamera::ResetState(); }

    engine::Transform* Item(int i) { return grid->transform()->GetChild(i); }
    void Settle() {
        // This is ten seconds of game time in small steps, ample for the scrolling to come to
        // rest.
        for (int i = 0; i < 600; ++i) Frames(1, 1.f / 60.f);
    }
    // Distance of item i's left edge from the view's left edge, in world units.
    float LeftEdgeOffset(int i) { return Item(i)->position().x - 50.f - panel->worldCorners()[0].x; }
    // A slow drag of `cells` cell widths to the left; the view's drag end (finger still down) recentres.
    void DragLeftAndRecenter(float cells) {
        engine::ui::UICamera::Press(finger);
        view->Press(true);
        // A negative offset moves the row left, towards higher indexes; 0.6 cells gives -60.
        const float dx = -100.f * cells;
        engine::ui::UICamera::Drag(finger, {dx, 0});
        view->Drag({dx, 0});
        // Clearing the momentum leaves the dragged distance alone to decide the next item, not the
        // speed of the throw.
        view->currentMomentum = {};
        // The view is released before UICamera lets go of the finger, so the recentring runs while
        // the press still counts as held. Swapping the two would test a different path.
        view->Press(false);
        engine::ui::UICamera::Release(finger);
        Settle();
    }

    engine::ui::UIPanel* panel = nullptr;
    engine::ui::UIScrollView* view = nullptr;
    engine::ui::UIGrid* grid = nullptr;
    UIItemsListAlligner* alligner = nullptr;
    GameObject* finger = nullptr;
};

TEST_F(AllignerTest, DragsLongerThanHalfACellMoveOnByOneItem) {
    alligner->CenterOn(Item(3));
    Settle();
    ASSERT_EQ(alligner->centeredObject(), Item(3)->gameObject());
    ASSERT_NEAR(LeftEdgeOffset(3), 0, 0.5f);
    // The 200-wide view holds two 100-wide cells, and the threshold is half a cell, 50.
    EXPECT_EQ(alligner->visibleCount, 2);
    EXPECT_FLOAT_EQ(alligner->nextPageThreshold, 50.f);

    // A drag of 40 stays under the threshold of 50, so the list returns to item 3.
    DragLeftAndRecenter(0.4f);
    EXPECT_EQ(alligner->centeredObject(), Item(3)->gameObject());
    EXPECT_NEAR(LeftEdgeOffset(3), 0, 0.5f);

    // A drag of 60 passes the threshold and moves on by one item, from 3 to 4.
    DragLeftAndRecenter(0.6f);
    EXPECT_EQ(alligner->centeredObject(), Item(4)->gameObject());
    EXPECT_NEAR(LeftEdgeOffset(4), 0, 0.5f);
}

TEST_F(AllignerTest, NeverCentresPastTheLastFullView) {
    alligner->CenterOn(Item(7));
    Settle();
    // Recenter limits the index to 8 - 2 = 6: with item 7 at the left edge, half of the view would
    // be empty.
    alligner->Recenter();
    Settle();
    EXPECT_EQ(alligner->centeredObject(), Item(6)->gameObject()) << "8 items, 2 visible";
}

TEST_F(AllignerTest, WithoutAScrollViewItWarnsAndDisablesItself) {
    GameObject* lone = GameObject::Create("Lone");
    GameObject::Create("Child", lone->transform());
    // The capture has to exist before the component is added, because the warning is logged during
    // AddComponent.
    qmtest::LogCapture quiet;
    auto* a = lone->AddComponent<UIItemsListAlligner>();
    EXPECT_TRUE(quiet.Contains("UIItemsListAlligner requires UIScrollView on a parent object in order to work"));
    EXPECT_FALSE(a->enabled());
}

}  // namespace
