// The frame of the hand-steered tools, seen through the pendant: panel boxes in screen pixels, the hint
// areas' panels, move areas, dragging, edge panning, and panning by touch while a detector is out.
#include <gtest/gtest.h>

#include <cmath>

#include "ho_ui/tools/PendantSupport.h"
#include "ho_ui/tools/steering/HOManuallyHint.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/panels/UIPanel.h"
#include "scene/OrthoCameraZoomer.h"

using namespace pendanttest;
using engine::TouchPhase;

namespace {

class DetectorFrame : public PendantWorld {
protected:
    void Open(Vector2 content = {1024, 768}) {
        MakeZoomer(content);
        Play({{"Cup", {}, 100, 0, 40}, {"Key", {}, 300, 250, 40}});
        StartPendant();
        Tick(1);
        ASSERT_TRUE(Detector());
    }
    Vector3 DetectorScreen() { return Cam(gui)->WorldToScreenPoint(Detector()->transform()->position()); }
    // A finger at a screen point.
    void At(Vector2 screen, TouchPhase phase) { engine::Input::InjectTouch(0, screen, phase); }
};

}  // namespace

// Boxes: centres and widths are cut, the centre's y and the height rounded to the nearest, halves to even.
TEST_F(DetectorFrame, PanelBoxesCutXAndRoundYHalvesToEven) {
    HOPendantHint tool(nullptr);
    auto* go = engine::GameObject::Create("Panel", gui->transform());
    go->SetLayer(5);
    auto* panel = go->AddComponent<engine::ui::UIPanel>();
    panel->clipping = engine::ui::UIPanel::Clipping::ConstrainButDontClip;
    struct Case {
        engine::ui::Vector4 clip;  // centre x, y, width, height in GUI units (one screen pixel each at height 768)
        float x, y, w, h;
    };
    // The screen is 1024 x 768: a centre at -128.5 maps to 383.5.
    for (const Case& c :
         {Case{{-128.5f, -0.5f, 100.7f, 768}, 383, 384, 100, 768},
          Case{{-129.5f, -1.5f, 100.2f, 768}, 382, 382, 100, 768}, Case{{0, 0, 100.7f, 384}, 512, 384, 201, 768}}) {
        panel->SetBaseClipRegion(c.clip);
        tool.AddPanelBounds(panel);
        const engine::Bounds b = tool.Bounds().back().box;
        EXPECT_EQ(b.center.x, c.x) << c.clip.x;
        EXPECT_EQ(b.center.y, c.y) << c.clip.y;
        EXPECT_EQ(b.size().x, c.w) << c.clip.z;
        EXPECT_EQ(b.size().y, c.h) << c.clip.w;
    }
}

TEST_F(DetectorFrame, TheHintAreaLeavesOutItsRootsPanelAndTheFakePanel) {
    Open();
    const auto& panels = Pendant()->Panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->gameObject()->name(), "Panel");
    EXPECT_EQ(Detector()->Mover()->transform()->parent(), panels[0]->transform()) << "the pendant rides on it";
    EXPECT_EQ(Pendant()->Bounds().size(), 1u);
}

// The move areas: the panel's box shrunk by the detector's half size, and by 110 more at the bottom.
TEST_F(DetectorFrame, MoveAreasShrinkThePanelBoxByHalfTheDetectorAndTheBottomBarrier) {
    Open();
    auto* d = Detector();
    const engine::Bounds box = Pendant()->Bounds().front().box;
    const Vector2 half = d->HalfSize();
    ASSERT_GT(half.x, 0);
    EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Left].x, box.min().x + half.x);
    EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Right].x, box.max().x - half.x);
    EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Top].y, box.max().y - half.y);
    EXPECT_FLOAT_EQ(d->MOVE_AREAS[WorldSide::Bottom].y, box.min().y + half.y + GUIDetector::GUIBarrier.y);
    // Dragged far off, it stays at the limits; it never changes panel or camera.
    auto* camera = d->SuitableCamera();
    At({1010, 5}, TouchPhase::Began);
    Tick(2);
    EXPECT_NEAR(DetectorScreen().x, d->MOVE_AREAS[WorldSide::Right].x, 0.5f);
    EXPECT_NEAR(DetectorScreen().y, d->MOVE_AREAS[WorldSide::Bottom].y, 0.5f);
    EXPECT_EQ(d->SuitableCamera(), camera);
    EXPECT_EQ(d->Mover()->transform()->parent(), Pendant()->Panels()[0]->transform());
}

// A touch far from the detector brings it under the finger; near it, the detector follows the finger's moves;
// moves inside the dead zone around where the drag began do nothing.
TEST_F(DetectorFrame, JumpsUnderAFarFingerDragsWithANearOneAndIgnoresTheDeadZone) {
    Open();
    At({300, 400}, TouchPhase::Began);
    Tick(1);
    EXPECT_NEAR(DetectorScreen().x, 300, 0.5f);
    At({306, 400}, TouchPhase::Moved);
    Tick(1);
    EXPECT_NEAR(DetectorScreen().x, 300, 0.5f) << "6 pixels from the drag's start";
    At({500, 420}, TouchPhase::Moved);
    Tick(1);
    EXPECT_NEAR(DetectorScreen().x, 500, 0.5f) << "far: it jumps under the finger";
    EXPECT_NEAR(DetectorScreen().y, 420, 0.5f);
    At({500, 420}, TouchPhase::Ended);
    Tick(1);
    EXPECT_FALSE(Detector()->Mover()->IsDrag);
    // Held at its left limit (x 70), 40 pixels from the finger: near, so it follows the finger's move.
    const float left = Detector()->MOVE_AREAS[WorldSide::Left].x;
    At({left - 40, 400}, TouchPhase::Began);
    Tick(1);
    EXPECT_NEAR(DetectorScreen().x, left, 0.5f);
    At({left - 20, 400}, TouchPhase::Moved);
    Tick(1);
    EXPECT_NEAR(DetectorScreen().x, left + 20, 0.5f) << "moved by the finger's 20 pixels, not put under it";
}

// Held against the left and bottom limits it pans the scene towards that corner at 500 pixels a second.
TEST_F(DetectorFrame, HeldInTheLowerLeftCornerItPansTheSceneDiagonally) {
    Open({3000, 2400});
    auto* zoomer = SceneCam()->GetComponent<OrthoCameraZoomer>();
    zoomer->MoveToPoint(Vector3{0, 0, 0});
    Tick(1);
    At({200, 300}, TouchPhase::Began);
    Tick(1);
    At({5, 5}, TouchPhase::Moved);  // and it rests there
    Tick(2);
    const Vector3 from = CamPos();
    Tick(4);
    const Vector3 moved = CamPos() - from;
    EXPECT_LT(moved.x, 0);
    EXPECT_LT(moved.y, 0);
    EXPECT_NEAR(moved.x, moved.y, 1.5f) << "diagonally";
    EXPECT_NEAR(moved.x, -4 * 500 * kFrame, 2.5f) << "500 pixels a second, one world unit each";
}

TEST_F(DetectorFrame, TheScenePansByTouchOnlyWhileNoDetectorIsEnabled) {
    Open();
    auto* zoomer = SceneCam()->GetComponent<CameraZoomer>();
    EXPECT_FALSE(zoomer->CanMove());
    Detector()->SetEnabled(false);
    EXPECT_TRUE(zoomer->CanMove());
    Detector()->SetEnabled(true);
    EXPECT_FALSE(zoomer->CanMove());
    engine::GameObject::Destroy(Pendant()->SelfObject());
    Tick(1);
    EXPECT_TRUE(zoomer->CanMove());
}

// A pick-up step with nothing chosen (the candidates went without a find) lets the pendant move on at once.
TEST_F(DetectorFrame, APickUpWithNothingChosenReenablesTheMover) {
    Open();
    Detector()->ChoseObject = {};
    Detector()->RunPendantHide();
    EXPECT_TRUE(Detector()->Mover()->enabled());
    EXPECT_TRUE(found.empty());
}

TEST_F(DetectorFrame, TouchesOverTheInterfaceAreIgnored) {
    Open();
    // A button of the interface at screen (200, 400).
    auto* button = engine::GameObject::Create("Button", gui->transform());
    button->SetLayer(5);
    const Vector3 w = Cam(gui)->ScreenToWorldPoint({200, 400, 0});
    button->transform()->SetPosition({w.x, w.y, 0});
    button->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 1});
    Cam(gui)->SetCullingMask(1 << 5);  // the interface camera casts against its own layer
    ASSERT_TRUE(gui->IsUI());
    Tick(1);
    const Vector3 before = DetectorScreen();
    At({200, 400}, TouchPhase::Began);
    Tick(2);
    EXPECT_NEAR(DetectorScreen().x, before.x, 0.5f);
    EXPECT_FALSE(Detector()->Mover()->IsDrag);
    At({200, 400}, TouchPhase::Ended);
    Tick(2);
    At({300, 400}, TouchPhase::Began);
    Tick(2);
    EXPECT_NEAR(DetectorScreen().x, 300, 0.5f) << "off the interface it follows";
}
