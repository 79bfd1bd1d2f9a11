/*
 * Drives a vertical scroll view through simulated touches, drag amounts and a scroll bar, and
 * checks where its panel ends up. Scrolling moves the panel's transform and shifts its clip offset
 * the opposite way, so the window stays put while the rows pass through it. Touches go to a row,
 * whose drag component hands them on to the view. Three counters record the view's events, and
 * frames are run where motion goes on after release.
 */
#include <gtest/gtest.h>

#include "ui/UITestSupport.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/input/UIDragScrollView.h"
#include "platform/ui/widgets/UIScrollBar.h"
#include "platform/ui/panels/UIScrollView.h"

using namespace uitest;

namespace {

// A 200 x 200 view over a column of ten 200 x 100 rows: the content spans y from 100 down to -900.
class ScrollViews : public qmtest::AppTest {
protected:
    ScrollViews() {
        // UICamera's state is static and outlives a test, so each one starts by clearing it.
        UICamera::ResetState();
        auto* view = Obj("View");
        panel = view->AddComponent<UIPanel>();
        panel->clipping = UIPanel::Clipping::SoftClip;
        panel->clipSoftness = {0, 0};
        panel->SetBaseClipRegion({0, 0, 200, 200});
        sv = view->AddComponent<UIScrollView>();
        sv->movement = UIScrollView::Movement::Vertical;
        auto* content = Obj("Content", view);
        for (int i = 0; i < 10; ++i) {
            // Row i is centred at 50 - 100 * i, so row 0 covers 100 to 0 and row 9 covers -800 to
            // -900.
            auto* row = Widget("Row" + std::to_string(i), content, 200, 100, {0, 50 - 100.f * static_cast<float>(i), 0});
            row->gameObject()->AddComponent<UIDragScrollView>();
            rows.push_back(row->gameObject());
        }
        sv->onDragStarted.Add([this] { ++started; });
        sv->onDragFinished.Add([this] { ++finished; });
        sv->onStoppedMoving.Add([this] { ++stopped; });
    }
    float Y() const { return panel->transform()->localPosition().y; }
    // One full gesture on row 0; each number is a separate move, which matters where a move's
    // effect depends on where the previous one left the view.
    void DragRows(std::initializer_list<float> moves) {
        UICamera::Press(rows[0]);
        for (float dy : moves) UICamera::Drag(rows[0], {0, dy});
        UICamera::Release();
    }

    UIPanel* panel = nullptr;
    UIScrollView* sv = nullptr;
    std::vector<GameObject*> rows;
    int started = 0, finished = 0, stopped = 0;
};

TEST_F(ScrollViews, DragAmountsPlaceTheViewInTheScrollableRange) {
    EXPECT_EQ(sv->bounds().min(), (Vector3{-100, -900, 0}));
    EXPECT_EQ(sv->bounds().max(), (Vector3{100, 100, 0}));
    EXPECT_TRUE(sv->shouldMoveVertically());
    EXPECT_FALSE(sv->shouldMoveHorizontally());

    // The content is 1000 high and the view 200, so the scrollable range is 800: amount 1 gives y
    // = 800 and 0.25 gives 200.
    sv->SetDragAmount(0, 1, false);  // the bottom row shows
    EXPECT_EQ(Y(), 800.f);
    EXPECT_EQ(panel->clipOffset(), (Vector2{0, -800}));
    EXPECT_EQ(panel->worldCorners()[0], (Vector3{-100, -100, 0}));  // the view itself stays on screen
    sv->SetDragAmount(0, 0.25f, false);
    EXPECT_EQ(Y(), 200.f);
    sv->ResetPosition();  // back to the top-left corner of the content
    EXPECT_EQ(Y(), 0.f);
    EXPECT_EQ(panel->clipOffset(), (Vector2{0, 0}));
}

TEST_F(ScrollViews, PullingPastTheEdgeSpringsBackOnRelease) {
    DragRows({-300, -100});  // down from the top: the second move is past the edge and goes at half speed
    // The first move counts in full, to -300, and the second by half: -300 - 50 = -350.
    EXPECT_EQ(Y(), -350.f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    // The drag is over, but the view counts as stopped only once the spring has brought it to
    // rest.
    EXPECT_EQ(stopped, 0);
    Frames(1);
    EXPECT_GT(Y(), -350.f);
    EXPECT_LT(Y(), 0.f);
    Frames(120);
    EXPECT_EQ(Y(), 0.f);
    EXPECT_NEAR(panel->clipOffset().y, 0.f, 1e-3);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollViews, WithoutSpringTheContentNeverLeavesTheView) {
    sv->dragEffect = UIScrollView::DragEffect::None;
    DragRows({-300});
    EXPECT_EQ(Y(), 0.f);
    DragRows({300});
    EXPECT_EQ(Y(), 300.f);
    DragRows({2000});
    EXPECT_EQ(Y(), 800.f);
    // With no spring or momentum each release stops the view at once, even after the first drag,
    // which left it where it was.
    EXPECT_EQ(stopped, 3);
}

TEST_F(ScrollViews, MomentumCarriesTheViewOnAndStops) {
    sv->dragEffect = UIScrollView::DragEffect::Momentum;
    DragRows({50});
    EXPECT_EQ(Y(), 50.f);
    const float momentum = sv->currentMomentum.y;
    EXPECT_FLOAT_EQ(momentum, 50 * 0.35f);
    Frames(150);
    // Momentum starts at 50 * 0.35 = 17.5 and adds about 117 on top of the 50 dragged. The end,
    // near 167, is well short of the 800 limit, so the edge plays no part.
    EXPECT_NEAR(Y(), 50 + momentum * 60 / 9, 0.5);
    EXPECT_EQ(sv->currentMomentum, Vector3());
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollViews, ScrollBarsFollowTheViewAndDriveIt) {
    auto* bar = Obj("Bar")->AddComponent<UIScrollBar>();
    auto* fg = Widget("Thumb", bar->gameObject(), 20, 200);
    bar->foregroundWidget.Set(fg);
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    sv->verticalScrollBar.Set(bar);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0.f);
    // The thumb's share is the visible part of the content: 200 / 1000.
    EXPECT_FLOAT_EQ(bar->barSize(), 0.2f);

    // The last argument asks for the bars to be updated as well; the line after the check goes the
    // other way, from bar to view.
    sv->SetDragAmount(0, 0.5f, true);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(1);
    EXPECT_EQ(Y(), 800.f);
}

TEST_F(ScrollViews, DragsThatFitAreIgnoredWhenAsked) {
    sv->disableDragIfFits = true;
    // Inactive rows don't count towards the bounds, so rows 0 and 1 leave exactly the view's
    // height.
    for (std::size_t i = 2; i < rows.size(); ++i) rows[i]->SetActive(false);  // 200 high: it fits
    DragRows({300});
    EXPECT_EQ(Y(), 0.f);
    EXPECT_EQ(started, 0);
}

}  // namespace
