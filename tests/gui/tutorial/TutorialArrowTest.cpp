// The arrow overlay opens one window per target and closes it again.
#include <gtest/gtest.h>

#include "gui/tutorial/TutorialArrow.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIAtlas.h"
#include "support/TestSupport.h"

namespace {

using Dir = TutorialArrow::TypeOfDirection;

// Tests that open windows use this fixture; the direction table and the starter test need no
// window manager and run as plain TESTs.
class TutorialArrowTest : public guitest::WindowsFixture {};

// Checks the pure direction helpers without a window. In the table, Next runs in a ring: ToLeft,
// ToRight, ToBottom, ToTop, Invisible and back to ToLeft.
TEST(TutorialArrowDirectionTest, RotationOffsetAndNext) {
    struct Case {
        Dir d;
        float degrees;
        engine::Vector2 offset;  // arrow 81 wide (h = 40), target 100 x 60
        Dir next;
    };
    // The offset is half the target plus half the arrow, with 81 / 2 cut to 40: 50 + 40 = 90
    // sideways, 30 + 40 = 70 up or down. The sign puts the arrow on the side it points away from,
    // so ToLeft sits right of the target at +90. Invisible gives no offset.
    for (const Case& c : {Case{Dir::ToLeft, 180, {90, 0}, Dir::ToRight}, Case{Dir::ToRight, 0, {-90, 0}, Dir::ToBottom},
                          Case{Dir::ToBottom, -90, {0, 70}, Dir::ToTop}, Case{Dir::ToTop, 90, {0, -70}, Dir::Invisible},
                          Case{Dir::Invisible, 0, {0, 0}, Dir::ToLeft}}) {
        const auto label = static_cast<int>(c.d);
        EXPECT_FLOAT_EQ(TutorialArrow::Rotation(c.d), c.degrees) << label;
        const auto o = TutorialArrow::Offset(c.d, 81, {50, 30});
        EXPECT_FLOAT_EQ(o.x, c.offset.x) << label;
        EXPECT_FLOAT_EQ(o.y, c.offset.y) << label;
        EXPECT_EQ(TutorialArrow::Next(c.d), c.next) << label;
    }
}

// A target that already has an open window gets that same window back, and the settings of the
// later call are dropped.
TEST_F(TutorialArrowTest, OneWindowPerTargetKeepingTheFirstSettings) {
    ASSERT_NE(Manager(), nullptr);
    auto* target = engine::GameObject::Create("Target");
    auto* other = engine::GameObject::Create("Other");
    auto* first = TutorialArrow::ShowObject(target, Dir::ToLeft, false, true, 1.4f, 1, 50);
    ASSERT_NE(first, nullptr);
    // Direction, blocking, dark hole and hole factor all differ from the first call; the two
    // checks below would fail if the repeated call wrote its settings into the open window.
    EXPECT_EQ(TutorialArrow::ShowObject(target, Dir::ToTop, true, false, 2, 1, 50), first);
    EXPECT_EQ(first->Arrow.direction, Dir::ToLeft);
    EXPECT_FALSE(first->Arrow.nonBlocking);
    auto* beside = TutorialArrow::ShowObject(other, Dir::ToBottom, true, false, 1.4f, 1, 50);
    EXPECT_NE(beside, first) << "another target has its own";

    // No frame runs between hiding and showing again, so hiding must free the target at once. The
    // old window is compared by pointer and not read after this.
    TutorialArrow::HideObject(target);
    auto* again = TutorialArrow::ShowObject(target, Dir::ToRight, false, true, 1.4f, 1, 50);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->Arrow.direction, Dir::ToRight);
    // A null target opens nothing and returns null.
    EXPECT_EQ(TutorialArrow::ShowObject(nullptr, Dir::ToRight, false, true, 1.4f, 1, 50), nullptr);
}

TEST(TutorialArrowStarterTest, NamesTheArrowWindowKeepsItsSettingsInOrderAndRefusesAnotherWindow) {
    qmtest::LogCapture log;
    // The values differ from one another, so two swapped settings would show up below. The hole
    // factor comes last here, while ShowObject takes it as its fifth argument.
    const TutorialArrowStarter starter(nullptr, Dir::ToTop, true, false, 0.5f, 30, 2);
    EXPECT_EQ(starter.GetGroup(), "Tutorial");
    EXPECT_EQ(starter.GetName(), "ArrowWindow");
    const auto& p = starter.Proxy();
    EXPECT_EQ(p.direction, Dir::ToTop);
    EXPECT_TRUE(p.nonBlocking);
    EXPECT_FALSE(p.useDarkHole);
    EXPECT_FLOAT_EQ(p.tweenTime, 0.5f);
    EXPECT_FLOAT_EQ(p.tweenDistanceInPix, 30);
    EXPECT_FLOAT_EQ(p.holeSizeCoeff, 2);
    // The starter is const, so the call goes to a temporary copy. A null window counts as the
    // wrong kind: it is logged and not dereferenced.
    TutorialArrowStarter(starter).SetupModels(nullptr);
    EXPECT_TRUE(log.Contains("You choose not right window. Please, take a Tutorial window!"));
}

TEST_F(TutorialArrowTest, TheBackKeyOpensTheQuitWindowAndPutsTheInputLockBack) {
    ASSERT_NE(Manager(), nullptr);
    // The hook is static and outlives this test, so the installed one is kept here and put back at
    // the end.
    const auto installed = TutorialArrow::createQuitGameWindow;
    // A Ref turns false once its object is destroyed, which lets the later check tell whether the
    // arrow survived the quit window.
    engine::Ref<TutorialArrowWindow> arrow(
        TutorialArrow::ShowObject(engine::GameObject::Create("Target"), Dir::ToLeft, false, true, 1.4f, 1, 50));
    ASSERT_TRUE(arrow);
    ViewController* quit = nullptr;
    // The replacement captures locals by reference and must not stay installed after the test body
    // ends.
    TutorialArrow::createQuitGameWindow = [&]() -> ViewController* {
        auto ref = Manager()->CreateWindow(std::make_shared<SimpleWindowStarter>("Quit", "QuitWindow"));
        quit = ref ? ref->View() : nullptr;
        if (quit) quit->Show();
        return quit;
    };
    engine::ui::UICamera::ignoreAllEvents = true;  // a step holds the input lock
    arrow->OnBackButton();
    ASSERT_NE(quit, nullptr);
    // The back key has to lift the lock for as long as the quit window is open; with the lock
    // still on, that window would get no input.
    EXPECT_FALSE(engine::ui::UICamera::ignoreAllEvents) << "the quit window can be used";
    // Closing takes some frames, so the test steps until the lock is on again instead of checking
    // right after Close.
    quit->Close();
    EXPECT_TRUE(StepUntil([] { return engine::ui::UICamera::ignoreAllEvents; })) << "back when it closed";
    EXPECT_TRUE(arrow) << "the arrow stays";

    // The payment channel's own exit opens no window: the lock comes back at once.
    TutorialArrow::createQuitGameWindow = [] { return static_cast<ViewController*>(nullptr); };
    // No frame is stepped here: with a null window there is no close to wait for, so the lock must
    // be on again when the call returns.
    arrow->OnBackButton();
    EXPECT_TRUE(engine::ui::UICamera::ignoreAllEvents);
    // The lock is global to the input camera; left on, it would block the input of later tests.
    engine::ui::UICamera::ignoreAllEvents = false;
    TutorialArrow::createQuitGameWindow = installed;
}

// A button of the interface: 100 x 60 with its collider 40 pixels right of its origin.
engine::GameObject* OffCentreButton() {
    auto* target = engine::GameObject::Create("Button");
    target->transform()->SetPosition({0, 0, 0});
    auto* box = target->AddComponent<engine::BoxCollider>();
    box->SetSize({100, 60, 0});
    // The shifted centre tells the collider from the object's origin: an open area placed on the
    // origin would miss by 40 units.
    box->SetCenter({40, 0, 0});
    return target;
}

// Follows one blocking window from its placement over the collider through the bobbing of the
// arrow to a move of its target.
TEST_F(TutorialArrowTest, TheOpenAreaSitsOnTheTargetsColliderAndTheArrowBobsBesideIt) {
    ASSERT_NE(Manager(), nullptr);
    auto* target = OffCentreButton();
    auto* window = TutorialArrow::ShowObject(target, Dir::ToLeft, false, true, 1.4f, 1, 50);
    ASSERT_NE(window, nullptr);
    auto* blocked = window->BlockedWidget.Get(window);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->width(), 100);
    EXPECT_EQ(blocked->height(), 60);
    // The expected place is computed on its own path: the collider's centre goes from the target's
    // space to world space and then into the window's space.
    const auto centre = window->transform()->InverseTransformPoint(target->transform()->TransformPoint({40, 0, 0}));
    EXPECT_NEAR(blocked->transform()->localPosition().x, centre.x, 1e-3);
    EXPECT_EQ(window->BoxCollider.Get(window), nullptr) << "a widget under the open area takes the tap itself";
    for (auto& panel : window->BlockedWidgetAnchors) EXPECT_NE(panel.Get(window), nullptr);

    auto* arrow = window->ArrowPicture.Get(window);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->transform()->localEulerAngles().z, 180.f);
    const float start = arrow->transform()->localPosition().x;
    // From the centre it is 50 to the target's edge, half of its width of 100, and then half the
    // arrow's width to the arrow's own centre.
    EXPECT_NEAR(start, centre.x + 50 + arrow->width() / 2, 1e-3) << "right of the target";
    EXPECT_NE(engine::TweenEngine::descr(window->BobbingTween()).Get(), nullptr);
    Frames(30);
    // The tween starts at the resting place and moves outwards, so after some frames x must be
    // greater than the start.
    EXPECT_GT(arrow->transform()->localPosition().x, start) << "bobs away from the target";
    EXPECT_GT(arrow->alpha(), 0.f) << "fades in";

    // The target moves: the update forms follow it; they do nothing without a window.
    target->transform()->SetPosition(target->transform()->TransformPoint({100, 0, 0}));
    TutorialArrow::UpdateObjectPosition(target);
    EXPECT_GT(blocked->transform()->localPosition().x, centre.x);
    TutorialArrow::UpdateObject(engine::GameObject::Create("NoWindow"));
    TutorialArrow::UpdateBlockedColliders(nullptr);
}

TEST_F(TutorialArrowTest, ItsShowAndHideFadeThePanelAndTheArrowBeforeTheyTellTheWindowBase) {
    ASSERT_NE(Manager(), nullptr);
    auto* window = TutorialArrow::ShowObject(OffCentreButton(), Dir::ToLeft, false, true, 1.4f, 1, 50);
    ASSERT_NE(window, nullptr);
    // Lets the opening animation run out first, so that it cannot mix with the animations started
    // by hand below.
    Frames(40);
    auto* panel = window->CachedPanel();
    auto* arrow = window->ArrowPicture.Get(window);
    ASSERT_TRUE(panel && arrow);
    // With half a second of fade, the checks after 10 frames fall inside it and those after 40
    // frames behind it.
    window->ShowTime = 0.5f;
    int shown = 0, closed = 0;
    window->OnWindowWasShown.Add([&](ViewController*) { ++shown; });
    window->OnWindowClosed.Add([&](ViewController*) { ++closed; });

    // Both alphas are pushed down by hand, so reaching 1 again proves that ShowAnimation raised
    // the panel and the arrow.
    panel->SetAlpha(0.01f);
    arrow->SetAlpha(0.f);
    window->ShowAnimation();
    Frames(10);
    EXPECT_EQ(shown, 0) << "still fading in";
    EXPECT_GT(panel->alpha(), 0.01f);
    EXPECT_LT(panel->alpha(), 1.f);
    Frames(30);
    // The shown event comes once and after the fade; the check after 10 frames would catch one
    // raised at the start.
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f);
    EXPECT_FLOAT_EQ(arrow->alpha(), 1.f);

    window->HideAnimation();
    Frames(10);
    EXPECT_EQ(closed, 0) << "still fading out";
    EXPECT_LT(panel->alpha(), 1.f);
    EXPECT_GT(panel->alpha(), 0.01f);
    EXPECT_LT(arrow->alpha(), 1.f);
    // Taken before the last frames because the window object is destroyed at the end of the fade.
    // After that the window, panel and arrow pointers must not be used.
    engine::Ref<engine::GameObject> left(window->gameObject());
    Frames(30);
    EXPECT_EQ(closed, 1) << "hidden once faded, and gone";
    EXPECT_FALSE(left);
}

TEST_F(TutorialArrowTest, NonBlockingDestroysTheBlockerAndInvisibleTheArrow) {
    ASSERT_NE(Manager(), nullptr);
    auto* plain = TutorialArrow::ShowObject(OffCentreButton(), Dir::ToTop, true, true, 1.4f, 1, 50);
    ASSERT_NE(plain, nullptr);
    // Both the cached widget and the child object must be gone, so neither a stale reference nor a
    // leftover blocker can catch taps.
    EXPECT_EQ(plain->BlockedWidget.Get(plain), nullptr);
    EXPECT_EQ(plain->transform()->Find("Blocked"), nullptr);
    EXPECT_NE(plain->ArrowPicture.Get(plain), nullptr) << "the arrow still shows";

    auto* target = OffCentreButton();
    // Without further arguments the window blocks and has no arrow. The next call gets this same
    // window back, which is why its ToTop and non-blocking settings have no effect.
    TutorialArrow::ShowObject(target);
    auto* blocker = TutorialArrow::ShowObject(target, Dir::ToTop, true, true, 1.4f, 1, 50);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->Arrow.direction, Dir::Invisible);
    EXPECT_NE(blocker->BlockedWidget.Get(blocker), nullptr);
    EXPECT_EQ(blocker->ArrowPicture.Get(blocker), nullptr);
    EXPECT_EQ(blocker->transform()->Find("Arrow"), nullptr);
}

TEST_F(TutorialArrowTest, ASceneTargetHearsTapsOnTheOpenAreaAndTheFirstTapBesideFadesTheHoleIn) {
    ASSERT_NE(Manager(), nullptr);
    const auto place = TutorialArrow::placeSceneTarget;
    const auto tap = TutorialArrow::tapSceneTarget;
    auto* target = engine::GameObject::Create("Sector");
    // Stands in for the scene: it returns true and fills in a size of 200 x 80 at the origin for
    // the one known target, and false for other objects.
    TutorialArrow::placeSceneTarget = [target](engine::GameObject* go, TutorialArrow::ScenePlacement& p) {
        if (go != target) return false;
        p = {{200, 80}, {0, 0, 0}};
        return true;
    };
    int taps = 0;
    TutorialArrow::tapSceneTarget = [&](engine::GameObject* go) { taps += go == target; };
    auto* window = TutorialArrow::ShowObject(target, Dir::ToRight, false, true, 2.f, 1, 50);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject()->name(), "SectorArrowWindow");
    auto* listener = window->EventListener.Get(window);
    ASSERT_NE(listener, nullptr);
    // A tap on the open area is passed on to the scene target through the hook, since a scene
    // object has no widget of its own there.
    listener->OnClick();
    EXPECT_EQ(taps, 1);

    auto* hole = window->Hole.Get(window);
    ASSERT_NE(hole, nullptr);
    EXPECT_FALSE(hole->gameObject()->activeSelf());
    const float unit = window->HoleClearUnit();
    ASSERT_GT(unit, 0.f);
    // The hole's scale is the target's width over the hole picture's clear unit, times the factor
    // 2 passed to ShowObject. With a unit of 100 it would be 200 / 100 * 2 = 4.
    const float fit = 200.f / unit * 2.f;
    EXPECT_NEAR(hole->transform()->localScale().x, fit, 1e-4);

    // This is the tap beside the target. It switches the hole on, fully transparent and larger
    // than the screen, and starts the shrink onto the target.
    window->OnClick();
    EXPECT_TRUE(hole->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hole->alpha(), 0.f);
    const auto& device = engine::Application::Current()->device();
    // The starting scale covers the longer screen side one and a half times: a side of 1000 with a
    // unit of 100 gives 15.
    EXPECT_NEAR(hole->transform()->localScale().x, std::max(device.screenWidth, device.screenHeight) / unit * 1.5f,
                1e-3);
    Frames(30);
    EXPECT_NEAR(hole->transform()->localScale().x, fit, 1e-4) << "shrunk onto the target within 0.375 s";
    EXPECT_GT(hole->alpha(), 0.f);
    // The hole is already in place; a restarted animation would make the scale jump back to the
    // screen-wide value.
    window->OnClick();
    EXPECT_NEAR(hole->transform()->localScale().x, fit, 1e-4) << "later taps change nothing";

    TutorialArrow::placeSceneTarget = place;
    TutorialArrow::tapSceneTarget = tap;
}

}  // namespace
