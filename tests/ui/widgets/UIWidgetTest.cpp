/*
 * Builds small scenes of panels, widgets, sprites and roots and checks the numbers they settle on,
 * from alpha, size and position to depth, render queue and geometry. Each test makes its own
 * objects through Obj, Add or Widget, changes them through setters or plain fields, and mostly
 * reads the result back at once. Following a resized anchor target and refilling geometry wait for
 * the frame loop, so those tests call Frames before they look. Expected values are mostly exact,
 * which pins down the rounding, clamping and ordering rules as well.
 */
#include <gtest/gtest.h>

#include "ui/UITestSupport.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/UITools.h"

using namespace uitest;

namespace {

class Widgets : public qmtest::AppTest {};

// finalAlpha is the product of the alphas up the chain: inner 0.5 * 0.8 = 0.4, body 0.4 * 0.5 =
// 0.2, icon 0.2 * 1, direct 0.5 * 0.5 = 0.25.
TEST_F(Widgets, FinalAlphaMultipliesDownNestedPanelsAndWidgets) {
    auto* outer = Add<UIPanel>("Outer");
    outer->SetAlpha(0.5f);
    auto* inner = Add<UIPanel>("Inner", outer->gameObject());
    inner->SetAlpha(0.8f);
    auto* body = Widget("Body", inner->gameObject(), 100, 100);
    body->SetAlpha(0.5f);
    auto* icon = Widget("Icon", body->gameObject(), 10, 10);
    auto* direct = Widget("Direct", outer->gameObject(), 10, 10);
    // A widget's own alpha is the fourth component of its colour, so SetColor changes it just as
    // SetAlpha does.
    direct->SetColor({1, 0, 0, 0.5f});

    EXPECT_FLOAT_EQ(inner->finalAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(body->finalAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(icon->finalAlpha(), 0.2f);  // a child widget fades with its parent widget
    EXPECT_FLOAT_EQ(direct->finalAlpha(), 0.25f);
    // panel() is the nearest panel above, reached through parent widgets, not the outermost one.
    EXPECT_EQ(icon->panel(), inner);
    EXPECT_EQ(direct->panel(), outer);

    // Alpha is read through the chain, so a fade of the outer panel reaches everything at once.
    outer->SetAlpha(0);
    EXPECT_FLOAT_EQ(icon->finalAlpha(), 0.f);
    EXPECT_FALSE(icon->isVisible());
    outer->SetAlpha(2);  // panels keep alpha within 0..1
    EXPECT_FLOAT_EQ(outer->alpha(), 1.f);
    // The 2 was cut to 1, so the icon gets 1 * 0.8 * 0.5 = 0.4; uncut it would be 0.8.
    EXPECT_FLOAT_EQ(icon->finalAlpha(), 0.4f);
}

// Exact halves go to the even neighbour, so 10.5 gives 10 but 11.5 gives 12. Neither side falls
// below 2 pixels, as -7 and 0.4 show.
TEST_F(Widgets, SizesRoundToWholePixelsHalvesToEven) {
    struct Case {
        float w, h;
        int width, height;
    } cases[] = {{10.5f, 11.5f, 10, 12}, {2.5f, 3.5f, 2, 4}, {99.49f, 100.51f, 99, 101}, {-7, 0.4f, 2, 2}};
    for (const Case& c : cases) {
        // With a bottom-left pivot the position is the rectangle's own corner, so rounding the
        // size cannot shift it from (4, 6).
        auto* w = Widget("W", nullptr, 50, 50, {}, Pivot::BottomLeft);
        w->SetRect(4, 6, c.w, c.h);
        EXPECT_EQ(w->width(), c.width) << c.w;
        EXPECT_EQ(w->height(), c.height) << c.h;
        EXPECT_EQ(w->transform()->localPosition(), (Vector3{4, 6, 0}));
    }
    // With a centred pivot the position follows from the rounded size.
    auto* centred = Widget("C", nullptr, 50, 50);
    // 10.5 becomes 10 and the centre lies at 10 / 2 = 5; the unrounded size would put it at 5.25.
    centred->SetRect(0, 0, 10.5f, 10.5f);
    EXPECT_EQ(centred->transform()->localPosition(), (Vector3{5, 5, 0}));
}

TEST_F(Widgets, DimensionChangesAreClampedAndReportedOnce) {
    auto* w = Widget("W", nullptr, 40, 20);
    int changes = 0;
    w->onChange.Add([&] { ++changes; });
    // Setting the size the widget already has raises no onChange.
    w->SetDimensions(40, 20);
    EXPECT_EQ(changes, 0);
    w->SetWidth(0);
    EXPECT_EQ(w->width(), 2);
    EXPECT_EQ(changes, 1);
    w->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnWidth;
    w->aspectRatio = 2;
    // The height follows as width / aspectRatio, 81 / 2 = 40.5. Both sides change here, yet
    // onChange fires once for the call, and setting the two aspect fields fired nothing.
    w->SetWidth(81);
    EXPECT_EQ(w->height(), 40);  // 40.5 rounds to the even neighbour
    EXPECT_EQ(changes, 2);
}

TEST_F(Widgets, ChangingThePivotKeepsTheWidgetInPlace) {
    auto* w = Widget("W", nullptr, 100, 50, {10, 20, 0});
    const Corners before = w->worldCorners();
    // Centred on (10, 20), the 100 x 50 rectangle has its left edge at 10 - 50 = -40 and its top
    // at 20 + 25 = 45. The position moves there while the corners stay.
    w->SetPivot(Pivot::TopLeft);
    EXPECT_EQ(w->worldCorners(), before);
    EXPECT_EQ(w->transform()->localPosition(), (Vector3{-40, 45, 0}));
    // The position stays at (-40, 45) and becomes the bottom-right corner, so the left edge lands
    // at -40 - 100 = -140. Corner 0 is the bottom-left one.
    w->SetRawPivot(Pivot::BottomRight);  // the rectangle moves around the position instead
    EXPECT_EQ(w->worldCorners()[0], (Vector3{-140, 45, 0}));
}

TEST_F(Widgets, BoundsCoverActiveWidgetsInTheAskedSpace) {
    auto* root = Obj("Root", nullptr, {100, 0, 0});
    Widget("A", root, 20, 20, {0, 0, 0});
    Widget("B", root, 10, 10, {50, 30, 0});
    Widget("Hidden", root, 500, 500)->gameObject()->SetActive(false);

    // The first transform gives the space, the second the tree that is searched. A spans -10..10
    // on both axes and B spans 45..55 by 25..35, which joins to (-10, -10)..(55, 35); the root's
    // own offset of 100 does not enter.
    Bounds local = uimath::CalculateRelativeWidgetBounds(root->transform(), root->transform());
    EXPECT_EQ(local.min(), (Vector3{-10, -10, 0}));
    EXPECT_EQ(local.max(), (Vector3{55, 35, 0}));
    Bounds world = uimath::CalculateAbsoluteWidgetBounds(root->transform());
    EXPECT_EQ(world.center, (local.center + Vector3{100, 0, 0}));
    // The last argument takes in inactive objects too, and Hidden's 500 x 500 encloses both other
    // widgets.
    Bounds all = uimath::CalculateRelativeWidgetBounds(root->transform(), root->transform(), true);
    EXPECT_EQ(all.size(), (Vector3{500, 500, 0}));
    // A tree without widgets yields a default Bounds.
    EXPECT_EQ(uimath::CalculateRelativeWidgetBounds(root->transform(), Obj("Empty")->transform()), Bounds());
}

TEST_F(Widgets, AnchorsFollowTheirTargetEachFrame) {
    auto* frame = Widget("Frame", nullptr, 200, 100, {0, 0, 0});
    auto* inset = Widget("Inset", frame->gameObject(), 10, 10, {}, Pivot::BottomLeft);
    // The offsets run left, bottom, right, top, each from the same side of the target. The frame
    // spans -100..100 by -50..50, so the inset spans -90..90 by -45..45. SetAnchor applies this at
    // once, without a frame.
    inset->SetAnchor(frame->transform(), 10, 5, -10, -5);
    EXPECT_TRUE(inset->isAnchoredHorizontally());
    EXPECT_EQ(inset->width(), 180);
    EXPECT_EQ(inset->height(), 90);
    EXPECT_EQ(inset->transform()->localPosition(), (Vector3{-90, -45, 0}));

    frame->SetDimensions(300, 100);
    EXPECT_EQ(inset->width(), 180);  // anchors update with the frame loop
    // The frame now spans -150..150, which leaves 300 - 10 - 10 = 280 for the inset.
    Frames(1);
    EXPECT_EQ(inset->width(), 280);

    // A centre-relative side: the left edge at the frame's centre.
    inset->leftAnchor.Set(0.5f, 0);
    // Applies the edited anchor without waiting for a frame. The left edge goes to 0 and the right
    // one stays at 150 - 10 = 140.
    inset->ResetAndUpdateAnchors();
    EXPECT_EQ(inset->width(), 140);
    EXPECT_EQ(inset->transform()->localPosition().x, 0.f);
}

TEST_F(Widgets, AnchorsToAPlainObjectUseItsPositionAndPanelsUseTheScreen) {
    auto* root = Obj("UI Root")->AddComponent<UIRoot>();
    root->scalingStyle = UIRoot::Scaling::Constrained;
    root->manualWidth = 1280;
    root->manualHeight = 720;
    auto* panel = root->gameObject()->AddComponent<UIPanel>();
    auto* marker = Obj("Marker", root->gameObject(), {300, 0, 0});
    auto* bar = Widget("Bar", root->gameObject(), 10, 10);
    bar->leftAnchor.Set(panel->transform(), 0, 0);
    bar->rightAnchor.Set(marker->transform(), 0, 0);
    bar->ResetAndUpdateAnchors();
    // 1920 x 1080 screen fitted by height: 720 high, 1280 wide, centred on the root.
    EXPECT_EQ(root->activeHeight(), 720);
    // UI units per screen pixel: 1080 pixels of height show 720 units.
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 720.f / 1080.f);
    // The left edge is the panel's at -1280 / 2 = -640 and the right one is the marker's x of 300.
    // That makes the width 300 + 640 = 940 and the centre (-640 + 300) / 2 = -170.
    EXPECT_EQ(bar->width(), 940);
    EXPECT_EQ(bar->transform()->localPosition().x, -170.f);
}

// Fitting the width gives a height of 1024 divided by the screen's aspect: 576 for 1920 x 1080,
// and 1820.4, stored as 1820, for 1080 x 1920. With both fits on, the larger of this and the
// manual height wins, so the whole manual area stays in view. With neither, the smaller wins, so
// the manual area covers the screen. Flexible takes the screen's own height, but no less than 320.
TEST_F(Widgets, RootHeightFollowsScalingStyle) {
    auto* root = Obj("Root")->AddComponent<UIRoot>();
    root->manualWidth = 1024;
    root->manualHeight = 768;
    struct Case {
        int screenW, screenH;
        UIRoot::Scaling style;
        bool fitW, fitH;
        int height;
    } cases[] = {
        {1920, 1080, UIRoot::Scaling::Constrained, false, true, 768},   // fit height
        {1920, 1080, UIRoot::Scaling::Constrained, true, false, 576},   // fit width: 1024 / (16/9)
        {1920, 1080, UIRoot::Scaling::Constrained, true, true, 768},    // wider screen: height decides
        {1080, 1920, UIRoot::Scaling::Constrained, true, true, 1820},   // taller screen: width decides
        {1920, 1080, UIRoot::Scaling::Constrained, false, false, 576},  // fill
        {1920, 1080, UIRoot::Scaling::Flexible, false, true, 1080},
        {1920, 200, UIRoot::Scaling::Flexible, false, true, 320},  // minimum height
    };
    for (const Case& c : cases) {
        app().device().screenWidth = c.screenW;
        app().device().screenHeight = c.screenH;
        root->scalingStyle = c.style;
        root->fitWidth = c.fitW;
        root->fitHeight = c.fitH;
        EXPECT_EQ(root->activeHeight(), c.height) << c.screenW << "x" << c.screenH;
    }
}

TEST_F(Widgets, BringForwardRaisesAWindowsPanelsAndRenumbers) {
    auto* a = Add<UIPanel>("A");
    auto* b = Add<UIPanel>("B");
    b->SetDepth(5);
    auto* window = Obj("Window");
    auto* w1 = window->AddComponent<UIPanel>();
    w1->SetDepth(2);
    auto* w2 = Add<UIPanel>("W2", window);
    w2->SetDepth(3);

    // The window goes above the other panels with its inner order kept, and the depths are
    // renumbered from 0 without gaps: 0, 5, 2, 3 becomes 0, 1, 2, 3.
    UITools::BringForward(window);
    EXPECT_EQ((std::vector<int>{a->depth(), b->depth(), w1->depth(), w2->depth()}), (std::vector<int>{0, 1, 2, 3}));
    UITools::PushBack(window);
    EXPECT_EQ((std::vector<int>{a->depth(), b->depth(), w1->depth(), w2->depth()}), (std::vector<int>{2, 3, 0, 1}));

    // Equal depths share a rank; the drawing order follows the depths.
    b->SetDepth(w2->depth());
    // The depths are now a 2, b 1, w1 0, w2 1. They already run without gaps, so renumbering must
    // leave the tie between b and w2 alone.
    UIPanel::NormalizeDepths();
    EXPECT_EQ(b->depth(), w2->depth());
    auto order = UIPanel::list();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), w1);
    EXPECT_EQ(order.back(), a);
}

TEST_F(Widgets, PanelListKeepsDrawingOrderAndFollowsChanges) {
    auto* late = Add<UIPanel>("Late");
    late->SetDepth(1);
    auto* early = Add<UIPanel>("Early");
    early->SetDepth(1);  // equal depths: the older panel first
    auto* back = Add<UIPanel>("Back");
    back->SetDepth(-3);
    auto* sorted = Add<UIPanel>("Sorted");
    sorted->SetDepth(9);
    // The sorting order outranks the depth: this panel has the highest depth, 9, and still comes
    // before Back at -3.
    sorted->useSortingOrder = true;
    sorted->sortingOrder = -1;  // before every panel of sorting order 0
    const std::vector<UIPanel*> expected{sorted, back, late, early};
    const auto& list = UIPanel::list();
    EXPECT_EQ(list, expected);
    // Asking again while walking the list leaves the walk's list as it is.
    std::vector<UIPanel*> walked;
    for (UIPanel* p : UIPanel::list()) {
        EXPECT_EQ(UIPanel::list(), expected);
        walked.push_back(p);
    }
    EXPECT_EQ(walked, expected);
    // A disabled panel leaves the list, and a new depth re-sorts it. Early at -5 passes Late but
    // stays behind Sorted, whose sorting order is lower.
    back->SetEnabled(false);
    early->SetDepth(-5);
    EXPECT_EQ(UIPanel::list(), (std::vector<UIPanel*>{sorted, early, late}));
    GameObject::DestroyImmediate(sorted->gameObject());
    EXPECT_EQ(UIPanel::list(), (std::vector<UIPanel*>{early, late}));
}

TEST_F(Widgets, BringForwardWithoutPanelsOrdersWidgets) {
    auto* panel = Add<UIPanel>("Panel");
    auto* low = Widget("Low", panel->gameObject(), 10, 10);
    low->SetDepth(4);
    auto* high = Widget("High", panel->gameObject(), 10, 10);
    high->SetDepth(9);
    // There is no panel on or below this object, so widget depths are renumbered instead: 4 and 9
    // become 1 for Low and 0 for High.
    UITools::BringForward(low->gameObject());
    EXPECT_EQ(high->depth(), 0);
    EXPECT_EQ(low->depth(), 1);
    // The next depth is one above the highest widget depth under the object, 1 + 1 = 2.
    EXPECT_EQ(UITools::CalculateNextDepth(panel->gameObject()), 2);
}

TEST_F(Widgets, AutomaticRenderQueuesCountTheDrawCallsBefore) {
    auto* atlasObj = Obj("Atlas");
    atlasObj->AddComponent<UIAtlas>()->SetAtlasName("Common");
    auto* first = Add<UIPanel>("First");
    auto sprite = [&](const char* name, GameObject* parent, const char* atlas, int depth) {
        auto* s = Add<UISprite>(name, parent);
        s->SetAtlasName(atlas);
        s->SetDepth(depth);
        return s;
    };
    sprite("S1", first->gameObject(), "Common", 0);
    sprite("S2", first->gameObject(), "Common", 1);
    sprite("S3", first->gameObject(), "Other", 2);
    sprite("S4", first->gameObject(), "Common", 3);
    auto* second = Add<UIPanel>("Second");
    second->SetDepth(1);
    auto* label = Add<UILabel>("L", second->gameObject());
    label->SetFont("Main");
    auto* third = Add<UIPanel>("Third");
    third->SetDepth(2);

    // Neighbours in depth that share an atlas share a draw call, as S1 and S2 do. S4 cannot join
    // them, because S3 is drawn in between.
    EXPECT_EQ(first->drawCallCount(), 3);  // Common, Other, Common again
    EXPECT_EQ(first->startingRenderQueue(), 3000);
    // The three draw calls of First move Second to 3000 + 3, and the label's single one moves
    // Third to 3004.
    EXPECT_EQ(second->startingRenderQueue(), 3003);
    EXPECT_EQ(third->startingRenderQueue(), 3004);
    // StartAt fixes the panel's own start, and later automatic panels count on from there: 4000 +
    // 1 = 4001.
    second->renderQueue = UIPanel::RenderQueue::StartAt;
    second->SetStartingRenderQueue(4000);
    EXPECT_EQ(third->startingRenderQueue(), 4001);
}

TEST_F(Widgets, ClipOffsetMovesTheViewNotTheScreenRegion) {
    auto* panel = Add<UIPanel>("Panel");
    panel->clipping = UIPanel::Clipping::SoftClip;
    panel->SetBaseClipRegion({0, 0, 200, 100});
    int moves = 0;
    panel->onClipMove.Add([&](UIPanel* p) {
        EXPECT_EQ(p, panel);
        ++moves;
    });
    const Corners before = panel->worldCorners();
    // The panel's object moves by (30, -10) and its clip offset by the opposite, so the content
    // slides while the region on screen stays put. finalClipRegion holds the centre and then the
    // size.
    panel->MoveContent({30, -10, 0});
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(panel->clipOffset(), (Vector2{-30, 10}));
    EXPECT_EQ(panel->worldCorners(), before);
    EXPECT_EQ(panel->finalClipRegion(), (Vector4{-30, 10, 200, 100}));

    auto* inside = Widget("In", panel->gameObject(), 10, 10, {-30, 10, 0});
    auto* outside = Widget("Out", panel->gameObject(), 10, 10, {300, 0, 0});
    EXPECT_TRUE(inside->isVisible());
    // The view spans x from -30 - 100 = -130 to 70, while this widget starts at 300 - 5 = 295.
    EXPECT_FALSE(outside->isVisible());
}

TEST_F(Widgets, SpritesTakeTheirNaturalSizeFromTheAtlas) {
    auto* atlas = Obj("CommonAtlas")->AddComponent<UIAtlas>();
    atlas->AddSprite({"button", 0, 0, 120, 40, 8, 8, 8, 8, 2, 2, 1, 1});
    auto* s = Add<UISprite>("S", nullptr, {10.5f, 3.5f, 0});
    int released = 0, taken = 0;
    auto c1 = UISprite::atlasReleased.Add([&](UISprite*, UIAtlas*) { ++released; });
    auto c2 = UISprite::atlasTaken.Add([&](UISprite*, UIAtlas*) { ++taken; });
    s->SetAtlas(atlas);
    EXPECT_EQ(s->spriteName(), "button");  // a nameless sprite takes the atlas's first one
    // Taking the same atlas again raises neither event, so the count stays at 1.
    s->SetAtlas(atlas);
    EXPECT_EQ(taken, 1);
    s->MakePixelPerfect();
    // The natural size includes the padding: 120 + 2 + 2 = 124 and 40 + 1 + 1 = 42. The position
    // snaps to whole pixels with halves to even, 10.5 to 10 and 3.5 to 4.
    EXPECT_EQ(s->width(), 124);
    EXPECT_EQ(s->height(), 42);
    EXPECT_EQ(s->transform()->localPosition(), (Vector3{10, 4, 0}));
    // Sliced sprites keep their size but never shrink below their borders.
    s->SetType(UIBasicSprite::Type::Sliced);
    s->SetDimensions(300, 4);
    // The top and bottom borders need 8 + 8 = 16, so the height of 4 is raised; the width of 300
    // is well above its own minimum.
    s->MakePixelPerfect();
    EXPECT_EQ(s->width(), 300);
    EXPECT_EQ(s->height(), 16);
    s->SetAtlas(nullptr);
    EXPECT_EQ(released, 1);
    // The two events are static and outlive the test, while the handlers hold references to its
    // local counters, so they must be removed before it returns.
    UISprite::atlasReleased.Remove(c1);
    UISprite::atlasTaken.Remove(c2);
}

}  // namespace

namespace {

TEST_F(Widgets, PanelsRefillOnlyTheWidgetsThatChanged) {
    auto* panel = Add<UIPanel>("Panel");
    auto* bar = Add<UISprite>("Bar", panel->gameObject());
    bar->SetRawPivot(Pivot::BottomLeft);
    bar->SetDimensions(200, 20);
    bar->SetType(UIBasicSprite::Type::Filled);
    bar->fillDirection = UIBasicSprite::FillDirection::Horizontal;
    bar->SetFillAmount(0.25f);
    auto* still = Widget("Still", panel->gameObject(), 10, 10);
    // The first frame fills both widgets once; fillCount counts fills, even those that yield no
    // vertices.
    Frames(1);
    EXPECT_EQ(bar->fillCount(), 1);
    ASSERT_EQ(bar->geometry().verts.size(), 4u);
    // Vertex 2 is the top-right corner, at 200 * 0.25 = 50. The texture is cut at the same
    // fraction instead of being squeezed.
    EXPECT_EQ(bar->geometry().verts[2], (Vector3{50, 20, 0}));  // a quarter of the width
    EXPECT_EQ(bar->geometry().uvs[2], (Vector2{0.25f, 1}));
    EXPECT_TRUE(still->geometry().empty());  // a plain widget draws nothing

    // Frames without a change leave the counts alone.
    Frames(2);
    EXPECT_EQ(bar->fillCount(), 1);
    EXPECT_EQ(still->fillCount(), 1);
    panel->SetAlpha(0.5f);  // a fade from above refills with the new alpha
    Frames(1);
    EXPECT_EQ(bar->fillCount(), 2);
    EXPECT_FLOAT_EQ(bar->geometry().cols[0].a, 0.5f);
    // An inverted fill keeps the far end, so the left edge starts at 200 * 0.5 = 100. Both changes
    // fall in one frame and cost one refill.
    bar->invert = true;
    bar->SetFillAmount(0.5f);
    Frames(1);
    EXPECT_EQ(bar->fillCount(), 3);
    EXPECT_EQ(bar->geometry().verts[0], (Vector3{100, 0, 0}));
    // A fill of zero leaves no vertices at all, not a quad of zero width.
    bar->SetFillAmount(0);
    Frames(1);
    EXPECT_TRUE(bar->geometry().empty());
}

}  // namespace
