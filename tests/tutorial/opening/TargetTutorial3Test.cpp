// The map step glides the camera to its sector in half a second, linearly and inside the move area, and
// ignores presses until the first quest's window step is complete.
#include <gtest/gtest.h>

#include "core/startup/BaseLogicController.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "scene/InputHelper.h"
#include "scene/InputSink.h"
#include "scene/ZoomerTestSupport.h"
#include "tutorial/TutorialController.h"
#include "tutorial/opening/TargetTutorial3.h"

namespace {

using engine::Vector3;

class TargetTutorial3Test : public zoomtest::ZoomerFixture {
protected:
    // The game state has to exist before the stages are first looked up. Both stages are opened,
    // because the step's presses depend on Tutorial2 as well as on its own stage.
    TargetTutorial3Test() {
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
        TutorialController::Dispose();
        for (const char* name : {"Tutorial2", "Tutorial3"}) TutorialController::FindByName(name)->Complete = false;
    }
    ~TargetTutorial3Test() override {
        InputHelper::ResetForTests();
        TutorialController::Dispose();
        LogicControllersList::DisposeAll();
        // Pending saves are waited for before the state is disposed of, so that none is still
        // running when it goes.
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }
    // The step on a pressable object, aimed at a sector at (x, y).
    TargetTutorial3* MakeStep(float x, float y) {
        auto* sector = engine::GameObject::Create("Sector");
        sector->transform()->SetPosition({x, y, 0});
        auto* object = engine::GameObject::Create("Tutorial3");
        // Held inactive until the sink and the sector are in place, so the step comes alive with
        // both available.
        object->SetActive(false);
        sink = object->AddComponent<InputSink>();
        auto* step = object->AddComponent<TargetTutorial3>();
        step->MapSector.Set(sector);
        object->SetActive(true);
        return step;
    }

    std::shared_ptr<QuillmereCGS> state_;
    // Set by MakeStep and owned by the object it creates; null until then.
    InputSink* sink = nullptr;
};

TEST_F(TargetTutorial3Test, TheCameraGlidesLinearlyInHalfASecondClampedToTheMoveArea) {
    auto* zoomer = MakeZoomer({2048, 1536});
    const auto area = zoomer->MoveArea();
    ASSERT_GT(area.xMax(), 0.f);
    Place(zoomer, 0, 0);
    const Vector3 start = CamPos();
    // Far right of the area in x (clamped), inside it in y.
    auto* step = MakeStep(area.xMax() + 400, 100);
    step->Launch(step->Tutorial());
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF);
    const float xTarget = area.xMax() + 400;
    for (int frame = 1; frame <= 10; ++frame) {  // frames of 0.05 s
        Frames(1, kFrame);
        // The share of the glide done so far: frame 4 gives 4 * 0.05 / 0.5 = 0.4, and frame 10
        // gives 1.
        const float t = frame * kFrame / TargetTutorial3::GlideSeconds;
        // The clamp applies to each position, not to the target. The camera therefore keeps the
        // pace of the full distance, meets the edge early and stays there in x, while y goes on
        // evenly to 100.
        const float x = std::min(start.x + (xTarget - start.x) * t, area.xMax());
        // Positions are compared as whole numbers, with a tolerance of 1 for rounding.
        EXPECT_NEAR(CamPos().x, std::nearbyint(x), 1.f) << "frame " << frame;
        EXPECT_NEAR(CamPos().y, std::nearbyint(start.y + (100 - start.y) * t), 1.f) << "frame " << frame;
        EXPECT_EQ(CamPos().z, start.z);
    }
    // One frame past the half second, by which the glide has ended and given the input back.
    Frames(1, kFrame);
    EXPECT_FALSE(step->Gliding());
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    EXPECT_TRUE(step->Active);
}

TEST_F(TargetTutorial3Test, PressesCountOnlyOnceTheFirstQuestWindowsStepIsComplete) {
    auto* step = MakeStep(0, 0);
    // Raised on the sink directly, without launching the step: the press alone reaches it, and the
    // open Tutorial2 stage makes it ignore the press.
    sink->OnDown.Raise(sink->gameObject());
    EXPECT_FALSE(TutorialController::IsComplete("Tutorial3")) << "Tutorial2 still open";
    TutorialController::FindByName("Tutorial2")->Complete = true;
    sink->OnDown.Raise(sink->gameObject());
    EXPECT_TRUE(TutorialController::IsComplete("Tutorial3"));
    // The accepted press also switches the input off and leaves the step inactive.
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF);
    EXPECT_FALSE(step->Active);
}

}  // namespace
