/*
 * Exercises the arrow that points at a usable tool after a spell without touches. Tests open the
 * HUD, leave chosen tools in stock, restart the notifier and step time in 0.1 s frames to either
 * side of the expected moments. Touches are raised as input events, and the arrow is read through
 * Arrow(), which treats a hiding window as already gone.
 */
#include <gtest/gtest.h>

#include "HUDSupport.h"
#include "core/startup/InputEvents.h"
#include "core/startup/LevelsManager.h"
#include "gui/tutorial/TutorialArrow.h"
#include "ho/tools/HOTimedHint.h"
#include "ho_ui/hud/InactivityArrowNotifier.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "ho_ui/tools/HOMagnetHint.h"

namespace {

class InactivityArrowTest : public qmtest::HUDWorld {
protected:
    // Keeps the level chosen by the tutorial test from reaching later tests; it runs before
    // HUDWorld's destructor.
    ~InactivityArrowTest() override { LevelsManager::ResetForTests(); }
    TutorialArrowWindow* Arrow() {
        auto* a = TutorialArrowWindow::Open();
        return a && a->gameObject()->activeInHierarchy() && a->State() != ViewController::WindowState::Hiding ? a
                                                                                                              : nullptr;
    }
    void Touch() { InputEvents::OnTouchStarted.Raise(0, engine::Vector2{100, 100}, nullptr); }
    void Lift() { InputEvents::OnTouchEnded.Raise(0, false, engine::Vector2{100, 100}, nullptr); }
    void OnlyBulb() {
        for (const auto& c : game->HintLayer()->HintCount) Hold(c.HintType, 0);
        Hold(HOBulbHint::Path, 2);
    }
};

}  // namespace

TEST_F(InactivityArrowTest, AfterThirteenQuietSecondsItPointsAtAToolWithItemsForThreeSeconds) {
    Open(120);
    OnlyBulb();
    // Drops the time spent while opening, so the checks at 12.5 s and 13.5 s are counted from
    // here.
    hud->notifier->Restart();
    Seconds(12.5f);
    EXPECT_FALSE(Arrow());
    Seconds(1);
    auto* arrow = Arrow();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->Target.Get(), hud->GetHitElement(HOBulbHint::Path)->gameObject());
    EXPECT_EQ(arrow->Arrow.direction, TutorialArrow::TypeOfDirection::ToRight);
    EXPECT_TRUE(arrow->Arrow.nonBlocking);
    EXPECT_FALSE(arrow->Arrow.useDarkHole);
    EXPECT_FLOAT_EQ(arrow->Arrow.holeSizeCoeff, 1.4f);
    EXPECT_FLOAT_EQ(arrow->Arrow.tweenTime, 1.f);
    EXPECT_FLOAT_EQ(arrow->Arrow.tweenDistanceInPix, 50.f);
    Seconds(3.2f);
    EXPECT_FALSE(Arrow()) << "up for 3 s";
    // The arrow came up near 13 s and went near 16 s, so a new wait ends near 29 s; the clock now
    // reaches 29.7 s.
    Seconds(13);
    EXPECT_TRUE(Arrow()) << "and again after the next wait";
}

TEST_F(InactivityArrowTest, ATouchClosesItAndTheWaitStartsWhenTheFingerLifts) {
    Open(120);
    OnlyBulb();
    hud->notifier->Restart();
    Seconds(13.5f);
    ASSERT_TRUE(Arrow());
    Touch();
    Step(3);
    EXPECT_FALSE(Arrow());
    Seconds(20);
    EXPECT_FALSE(Arrow()) << "the finger is still down";
    Lift();
    Seconds(12.5f);
    EXPECT_FALSE(Arrow());
    Seconds(1);
    EXPECT_TRUE(Arrow());
}

TEST_F(InactivityArrowTest, NoTargetWithoutItemsOrWithADisabledIcon) {
    Open(120);
    for (const auto& c : game->HintLayer()->HintCount) Hold(c.HintType, 0);
    EXPECT_EQ(hud->ArrowTarget(), nullptr);
    Hold(HOBulbHint::Path, 1);
    Hold(HOMagnetHint::Path, 1);
    auto* bulb = hud->GetHitElement(HOBulbHint::Path);
    // The bulb is still in stock, so the icon's sprite name alone takes it out of the choice and
    // the magnet is next.
    bulb->Sprite.Get(bulb)->SetSpriteName("lightbulbDisable");
    EXPECT_EQ(hud->ArrowTarget(), hud->GetHitElement(HOMagnetHint::Path)->gameObject());
    Hold(HOMagnetHint::Path, 0);
    EXPECT_EQ(hud->ArrowTarget(), nullptr);
    hud->notifier->Restart();
    Seconds(30);
    EXPECT_FALSE(Arrow()) << "it keeps waiting";
}

TEST_F(InactivityArrowTest, NoneOnATutorialLevel) {
    auto* levels = InstancesManager::LevelsManager();
    // Chosen before Open, since the notifier's needSpy is already settled once the HUD is up.
    levels->SetCurLevel(levels->GetLevel("Tutorial"));
    Open(120);
    OnlyBulb();
    EXPECT_FALSE(hud->notifier->needSpy);
    Seconds(20);
    EXPECT_FALSE(Arrow());
}

TEST_F(InactivityArrowTest, APauseWhileNotWatchingResumesWithoutWatching) {
    Open(120);
    auto* n = hud->notifier.Get();
    n->StopSpy();
    n->Pause(true);
    n->Pause(false);
    EXPECT_FALSE(n->needSpy);
    n->StartSpy();
    // A pause drops the timer but keeps needSpy, and that flag decides whether the resume makes a
    // new timer.
    n->Pause(true);
    EXPECT_TRUE(n->needSpy);
    EXPECT_FALSE(n->timer);
    n->Pause(false);
    EXPECT_TRUE(n->timer);
}
