// The pendant in differences: two hint-area panels split at the HUD screen area's centre line, matched with the
// left and right copy cameras; crossing the line moves the detector to the other half, whose objects alone it
// detects, and its lens to that half's render layer.
#include <gtest/gtest.h>

#include <utility>

#include "ho/HOVisualObject.h"
#include "ho/modes/HOGameDiffAddition.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/PendantSupport.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIWidget.h"
#include "scene/InputHelper.h"

using namespace pendanttest;
using engine::TouchPhase;

namespace {

class DetectorDiffMode : public PendantWorld {
protected:
    DetectorDiffMode() {
        Mode({modestest::SM::HODiffGame});
        // The static value is taken out for the length of the test and handed back by the
        // destructor; otherwise later tests in the process would run without it.
        hud_ = std::exchange(HOGame::hudScreenAreaRight, nullptr);  // the copy cameras share the whole screen
        MakeZoomer({2048, 768});
        Play(qmtest::GridObjects(6));
        // Lets the play run until input is switched on, for at most 200 frames, because the tests
        // steer by injected touches.
        for (int i = 0; i < 200 && InputHelper::State() == InputHelper::StateOfInput::OFF; ++i) Tick(1);
    }
    ~DetectorDiffMode() override { HOGame::hudScreenAreaRight = std::move(hud_); }
    // A HUD whose screen area has its centre line at local x `line` and leaves `right` GUI units at the right.
    void Hud(int line, int right) {
        // Has to run before StartPendant(), which lays out the panels from the HUD it finds on the
        // game.
        auto* go = engine::GameObject::Create("Hud", gui->transform());
        go->SetLayer(5);
        auto* hud = go->AddComponent<HOMainPanelViewController>();
        auto* areaObject = engine::GameObject::Create("ScreenArea", go->transform());
        auto* area = areaObject->AddComponent<engine::ui::UIWidget>();
        area->leftAnchor.absolute = 0;
        area->rightAnchor.absolute = -right;
        areaObject->transform()->SetLocalPosition({float(line), 0, 0});
        hud->screenArea.Set(area);
        game->MainPanelViewController = hud;
    }
    Vector3 DetectorScreen() { return Cam(gui)->WorldToScreenPoint(Detector()->transform()->position()); }
    HOGameDiffAddition* Diff() { return Addition<HOGameDiffAddition>(); }

private:
    decltype(HOGame::hudScreenAreaRight) hud_;
};

}  // namespace

TEST_F(DetectorDiffMode, TwoPanelsOneUnitApartAtTheScreenAreasLineMatchedWithTheCopyCamerasByIndex) {
    Hud(-100, 200);
    StartPendant();
    Tick(1);
    const auto& panels = Pendant()->Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]->gameObject()->name(), "Left");
    EXPECT_EQ(panels[1]->gameObject()->name(), "Right");
    const auto l = panels[0]->finalClipRegion(), r = panels[1]->finalClipRegion();
    // The clip region holds its centre in x and its width in z, so an edge is the centre plus or
    // minus half the width. The right panel from -100 to 312 has centre 106 and width 412: 106 -
    // 206 = -100.
    const float leftEdge = l.x + l.z * 0.5f, rightEdge = r.x - r.z * 0.5f;
    EXPECT_NEAR(rightEdge - leftEdge, 1, 1e-3) << "one unit apart";
    EXPECT_NEAR(rightEdge, -100, 1e-3) << "at the screen area's centre line";
    // 512 is half the 1024 units of the screen's width, so an offset of 200 puts the edge at 312.
    EXPECT_NEAR(r.x + r.z * 0.5f, 512 - 200, 1e-3) << "the screen area's right offset";
    engine::Camera* cam = nullptr;
    // Screen x 100 and 900 lie on either side of the line. The panel and the camera must come back
    // as a pair, as a panel matched with the other half's camera would detect the wrong objects.
    EXPECT_EQ(Pendant()->GetSuitablePanel({100, 300, 0}, &cam), panels[0].Get());
    EXPECT_EQ(cam, Diff()->leftCamera.Get());
    EXPECT_EQ(Pendant()->GetSuitablePanel({900, 300, 0}, &cam), panels[1].Get());
    EXPECT_EQ(cam, Diff()->rightCamera.Get());
}

TEST_F(DetectorDiffMode, CrossingTheCentreLineSwitchesPanelCameraAreasAndLensLayer) {
    StartPendant();
    Tick(1);
    auto* d = Detector();
    auto* diff = Diff();
    EXPECT_EQ(d->SuitableCamera(), diff->rightCamera.Get()) << "it starts on the right half";
    EXPECT_EQ(d->Lens()->gameObject()->layer(), HOGameDiffAddition::RightLayer());
    const auto& panels = Pendant()->Panels();
    // Kept before the crossing, so the mover's new parent is compared with the panels that existed
    // at the start.
    engine::Ref<engine::ui::UIPanel> left = panels[0].Get(), right = panels[1].Get();
    EXPECT_EQ(d->Mover()->transform()->parent(), right->transform());
    engine::Input::InjectTouch(0, {700, 400}, TouchPhase::Began);
    Tick(1);
    // One drag from x 700 to x 200, without lifting the finger, carries the detector over the
    // line.
    engine::Input::InjectTouch(0, {200, 400}, TouchPhase::Moved);
    Tick(2);
    EXPECT_EQ(d->SuitableCamera(), diff->leftCamera.Get());
    EXPECT_EQ(d->Mover()->transform()->parent(), left->transform());
    EXPECT_EQ(d->Lens()->gameObject()->layer(), HOGameDiffAddition::LeftLayer());
    EXPECT_EQ(d->Mask()->layer(), HOGameDiffAddition::LeftLayer());
    EXPECT_LT(d->MOVE_AREAS[WorldSide::Right].x, 512) << "the left half's limits";
    // The detector must also have reached the finger, not merely changed halves and stopped at the
    // line.
    EXPECT_NEAR(DetectorScreen().x, 200, 0.5f);
}

TEST_F(DetectorDiffMode, ItDetectsOnlyTheObjectsOfItsHalf) {
    StartPendant();
    Tick(1);
    auto* d = Detector();
    // An object drawn on the left half, and the same world point under the right half.
    HOObject* target = nullptr;
    // Keeps the last active object on the left layer; which one it is does not matter.
    for (auto* o : game->HOActiveObjects())
        if (o->VisualObject && o->VisualObject->gameObject()->layer() == HOGameDiffAddition::LeftLayer()) target = o;
    ASSERT_TRUE(target);
    const Vector3 at = target->VisualObject->transform()->position();
    // The right half goes first: the left one finds the object, after which an empty list could no
    // longer show that the right had ignored it.
    for (auto* cam : {Diff()->rightCamera.Get(), Diff()->leftCamera.Get()}) {
        // Each camera shows the same world point at its own place on the screen, so the finger
        // rests over the same spot in either half.
        const Vector3 s = cam->WorldToScreenPoint(at);
        engine::Input::InjectTouch(0, {s.x, s.y}, TouchPhase::Began);
        Tick(2);
        EXPECT_EQ(d->SuitableCamera(), cam);
        // With the 2 frames before, this is 22 frames or 1.1 s, longer than the one-second rest,
        // so an empty list means refusal and not a wait cut short.
        Tick(20);
        engine::Input::InjectTouch(0, {s.x, s.y}, TouchPhase::Ended);
        // 0.6 s, which outlasts the half second the mover stands still after a pick-up.
        Tick(12);
        if (cam == Diff()->rightCamera.Get()) {
            EXPECT_TRUE(found.empty()) << "not on this half";
        }
    }
    EXPECT_EQ(found, (std::vector<std::string>{target->name()}));
}
