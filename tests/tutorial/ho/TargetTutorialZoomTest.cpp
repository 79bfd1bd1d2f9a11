// The zoom steps ask a level 1 player for a pinch in and then out while a blocker the size of the play's
// background keeps taps off the scene; a player past level 1 has both stages completed silently.
#include <gtest/gtest.h>

#include "core/startup/BaseLogicController.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "ho/HOGameActivator.h"
#include "ho/launch/HOController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/input/UICamera.h"
#include "player/PlayerController.h"
#include "scene/ZoomerTestSupport.h"
#include "tutorial/TutorialController.h"
#include "tutorial/ho/TargetTutorialZoom.h"

namespace {

using engine::Vector3;

// Runs the zoom-in and zoom-out steps against a real zoomer and a play whose background has a
// collider of known size. The constructor makes a fresh game state, reopens both stages and
// registers the activator with the HO controller. Gestures are imitated by setting the zoom and
// raising the zoomer's events, after which the tests read the stages, the blocker and the camera's
// ignore flag. The zoom-in has to finish before the zoom-out is launched, because the blocker
// passes from one to the other.
class TargetTutorialZoomTest : public zoomtest::ZoomerFixture {
protected:
    TargetTutorialZoomTest() {
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
        // Drops tutorial progress kept from an earlier state, so the stages looked up next belong
        // to the state just made.
        TutorialController::Dispose();
        for (const auto* name : {&TargetTutorialZoomIn::StageName, &TargetTutorialZoomOut::StageName})
            TutorialController::FindByName(*name)->Complete = false;
        zoomer = MakeZoomer({2048, 1536});
        auto* play = engine::GameObject::Create("Play", scene->transform());
        auto* background = engine::GameObject::Create("Background", play->transform());
        auto* box = background->AddComponent<engine::BoxCollider>();
        // An off-centre box with unequal sides shows whether the blocker copies both the centre
        // and the size; a default box would not tell.
        box->SetCenter({10, 20, 0});
        box->SetSize({1500, 900, 1});
        activator = play->AddComponent<HOGameActivator>();
        activator->background.Set(background);
        HOController::Instance()->SetHOActivator(activator);
    }
    ~TargetTutorialZoomTest() override {
        // This flag is static and the zoom-in test ends with it still set, so without the reset it
        // would reach the next test.
        engine::ui::UICamera::ignoreAllEvents = false;
        TutorialController::Dispose();
        LogicControllersList::DisposeAll();
        // Pending saves finish before the state they belong to is disposed.
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }
    engine::GameObject* Blocker() {
        for (const auto& child : activator->gameObject()->children())
            if (child->name() == TargetTutorialZoomIn::BlockerName) return child.get();
        return nullptr;
    }
    // A gesture that leaves the zoom at `zoom` percent.
    void EndGesture(float zoom) {
        // The zoomer's own value and the event's argument are kept equal, so the result does not
        // depend on which one a step reads.
        zoomer->currentZoom = zoom;
        zoomer->OnStopZoom.Raise(zoom, 100, 300);
    }
    template <class Step>
    Step* Make() {
        return engine::GameObject::Create("Step", scene->transform())->AddComponent<Step>();
    }
    bool Done(const std::string& stage) { return TutorialController::IsComplete(stage); }

    std::shared_ptr<QuillmereCGS> state_;
    OrthoCameraZoomer* zoomer = nullptr;
    HOGameActivator* activator = nullptr;
};

TEST_F(TargetTutorialZoomTest, AboveLevelOneBothStagesCompleteWithoutShowing) {
    auto profile = PlayerController::Instance()->PlayerInfo();
    profile->SetExperience(100000);
    // Guards the setup: if the experience did not lift the player past level 1, the checks below
    // would test the wrong case.
    ASSERT_GT(profile->Level(), 1);
    auto* in = Make<TargetTutorialZoomIn>();
    EXPECT_TRUE(Done(TargetTutorialZoomIn::StageName));
    auto* out = Make<TargetTutorialZoomOut>();
    out->Launch(out->Tutorial());
    EXPECT_TRUE(Done(TargetTutorialZoomOut::StageName));
    EXPECT_FALSE(in->Active);
    EXPECT_FALSE(out->Active);
    EXPECT_FALSE(Blocker());
    EXPECT_FALSE(engine::ui::UICamera::ignoreAllEvents);
}

TEST_F(TargetTutorialZoomTest, TheZoomInFinishesUnlessTheGestureEndsTwentyBelowItsStartAndTheBlockerCoversThePlay) {
    auto* in = Make<TargetTutorialZoomIn>();
    ASSERT_FALSE(in->Active) << "waits for the play's opening zoom-out";
    // Set before the event, as the step takes its starting zoom at the moment the opening zoom-out
    // finishes.
    zoomer->currentZoom = 150;
    zoomer->OnZoomOutFinished.Raise();
    ASSERT_TRUE(in->Active);
    EXPECT_EQ(in->startZoom, 150.f);
    EXPECT_TRUE(engine::ui::UICamera::ignoreAllEvents);
    auto* blocker = Blocker();
    ASSERT_TRUE(blocker);
    const auto* box = blocker->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->center(), (Vector3{10, 20, 0}));
    EXPECT_EQ(box->size(), (Vector3{1500, 900, 1}));
    EXPECT_EQ(blocker->transform()->localPosition(), (Vector3{0, 0, 1}));

    struct Case {
        float zoom;
        bool finishes;
    };
    // The start is 150, so the limit is 130. Ending at 130 or 120 leaves the stage open, while 131
    // finishes it although it is still below the start. The finishing case comes last because the
    // stage stays complete afterwards.
    for (const Case& c : {Case{130, false}, Case{120, false}, Case{131, true}}) {
        EndGesture(c.zoom);
        EXPECT_EQ(Done(TargetTutorialZoomIn::StageName), c.finishes) << c.zoom;
    }
    EXPECT_TRUE(Blocker()) << "kept for the zoom-out step";
}

TEST_F(TargetTutorialZoomTest, TheZoomOutFinishesUnlessTheGestureEndsTwentyAboveItsStartAndTakesTheBlockerAway) {
    auto* in = Make<TargetTutorialZoomIn>();
    zoomer->currentZoom = 200;
    zoomer->OnZoomOutFinished.Raise();
    // The start is 200 and the limit 180, so ending at 200 is enough. It also leaves the zoom at
    // 200 for the next step to start from.
    EndGesture(200);  // no change finishes the zoom-in
    ASSERT_TRUE(Done(TargetTutorialZoomIn::StageName));
    auto* out = Make<TargetTutorialZoomOut>();
    out->Launch(out->Tutorial());
    ASSERT_TRUE(out->Active);
    struct Case {
        float zoom;
        bool finishes;
    };
    // The limit mirrors the zoom-in: from 200 it lies at 220, so 220 and 260 keep the stage open
    // and 219 finishes it.
    for (const Case& c : {Case{220, false}, Case{260, false}, Case{219, true}}) {
        EndGesture(c.zoom);
        EXPECT_EQ(Done(TargetTutorialZoomOut::StageName), c.finishes) << c.zoom;
    }
    // The blocker is looked for a frame later, which leaves room for a removal that takes effect
    // at the end of the frame.
    Frames(1, kFrame);
    EXPECT_FALSE(Blocker());
    EXPECT_FALSE(engine::ui::UICamera::ignoreAllEvents);
    EXPECT_FALSE(in->Active);
}

}  // namespace
