/*
 * Checks how a sink pairs presses into double presses, and how the global input lock tracks its
 * holders, shuts the input manager and the interface camera together and drives the native
 * progress spinner. The lock is static state shared by the tests, so the fixture resets it before
 * and after each one.
 */
#include "InputTestSupport.h"

#include "platform/services/NativePlugin.h"
#include "platform/ui/input/UICamera.h"

using namespace inputtest;

namespace {

class Sinks : public InputFixture {};

TEST_F(Sinks, DoublePressesPairUp) {
    auto* sink = GameObject::Create("S")->AddComponent<InputSink>();
    int doubles = 0;
    sink->OnDouble.Add([&](GameObject*) { ++doubles; });
    Frames(4, 0.25f);  // game time 1 s
    struct Case {
        float gap;
        int expected;
    };
    for (const Case& c : {Case{0.19f, 1}, Case{0.2f, 0}}) {
        doubles = 0;
        // A second of quiet keeps the last press of one case from pairing with the first of the
        // next. The window ends just short of 0.2 s: a gap of 0.19 pairs, 0.2 itself does not.
        Frames(2, 0.5f);
        sink->CallMethod(InputSink::InputMethod::OnMouseDownFromIM);
        Frames(1, c.gap);
        sink->CallMethod(InputSink::InputMethod::OnMouseDownFromIM);
        EXPECT_EQ(doubles, c.expected) << c.gap;
    }
    doubles = 0;
    Frames(2, 0.5f);
    // A pair uses up both presses. The third comes 0.05 s after the second but begins a new pair,
    // so three presses give one double.
    for (int i = 0; i < 3; ++i) {
        sink->OnMouseDownFromIM();
        Frames(1, 0.05f);
    }
    EXPECT_EQ(doubles, 1);
    sink->CallMethod(static_cast<InputSink::InputMethod>(42));  // nothing
}

class Lock : public InputFixture {
protected:
    Lock() { engine::services::NativePlugin::ResetProgressCircle(); }
    static bool Locked() { return InputHelper::State() == InputHelper::StateOfInput::OFF; }
};

TEST_F(Lock, PlainFlagAndOwners) {
    // Without an owner the lock is a flag, not a count: two offs are undone by one on.
    InputHelper::SwitchOFF();
    InputHelper::SwitchOFF();
    InputHelper::SwitchON();
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(engine::ui::UICamera::ignoreAllEvents);

    auto* a = GameObject::Create("a");
    auto b = std::make_shared<int>(1);
    InputHelper::SwitchOFF(a);
    // The same owner counts once, so a and b make 2, and a single on from a gives up its whole
    // claim.
    InputHelper::SwitchOFF(a);
    InputHelper::SwitchOFF(b);
    EXPECT_EQ(InputHelper::OwnerCount(), 2);
    InputHelper::SwitchON(a);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(IM().BlockInputManager());
    EXPECT_TRUE(engine::ui::UICamera::ignoreAllEvents);
    InputHelper::SwitchON(b);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(IM().BlockInputManager());

    // An owner that is destroyed counts as gone and is not kept alive by the list.
    auto* c = GameObject::Create("c");
    std::weak_ptr<int> weak;
    {
        auto plain = std::make_shared<int>(2);
        weak = plain;
        InputHelper::SwitchOFF(plain);
    }
    EXPECT_TRUE(weak.expired());
    InputHelper::SwitchOFF(c);
    GameObject::Destroy(c);
    Frames(1);
    // Null matches no owner, yet after this call the dead entries of c and plain no longer count
    // and the lock opens.
    InputHelper::SwitchON(static_cast<const engine::Object*>(nullptr));
    EXPECT_FALSE(Locked());
    EXPECT_EQ(InputHelper::OwnerCount(), 0);
}

TEST_F(Lock, SpinnerFollowsTheStateAtTheEndOfTheFrame) {
    using engine::services::NativePlugin;
    // Shown and hidden within one frame, so the native spinner is not called at all.
    InputHelper::ShowActivityView();
    InputHelper::HideActivityView();
    EXPECT_FALSE(Locked());
    Frames(2);
    EXPECT_EQ(NativePlugin::ProgressCircleCalls(), 0);

    InputHelper::ShowActivityView();
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(NativePlugin::ProgressCircleShown());
    Frames(1);
    EXPECT_TRUE(NativePlugin::ProgressCircleShown());
    InputHelper::HideActivityView();
    Frames(1);
    EXPECT_FALSE(NativePlugin::ProgressCircleShown());

    InputHelper::SwitchOFF();
    InputHelper::ShowActivityView();  // already locked: nothing
    Frames(2);
    EXPECT_FALSE(NativePlugin::ProgressCircleShown());
    // Hiding lifts the plain lock too, although the spinner never came up.
    InputHelper::HideActivityView();
    EXPECT_FALSE(Locked());
}

TEST_F(Lock, APressedObjectNeverHearsItsReleaseAfterTheLock) {
    Target("A", {0, 0});
    Touch(0, {0, 0}, TouchPhase::Began);
    Frame();
    InputHelper::SwitchOFF();
    Touch(0, {0, 0}, TouchPhase::Ended);
    EXPECT_EQ(Frame(), Events{});
    InputHelper::SwitchON();
    EXPECT_EQ(Frame(), Events{});
}

}  // namespace
