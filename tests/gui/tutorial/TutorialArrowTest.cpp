// The arrow overlay opens one window per target and closes it again.
#include <gtest/gtest.h>

#include "gui/tutorial/TutorialArrow.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/ui/input/UICamera.h"

namespace {

using Dir = TutorialArrow::TypeOfDirection;

class TutorialArrowTest : public guitest::WindowsFixture {};

TEST(TutorialArrowDirectionTest, RotationOffsetAndNext) {
    struct Case {
        Dir d;
        float degrees;
        engine::Vector2 offset;  // arrow 81 wide (h = 40), target 100 x 60
        Dir next;
    };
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

TEST_F(TutorialArrowTest, OneWindowPerTargetKeepingTheFirstSettings) {
    ASSERT_NE(Manager(), nullptr);
    auto* target = engine::GameObject::Create("Target");
    auto* other = engine::GameObject::Create("Other");
    auto* first = TutorialArrow::ShowObject(target, Dir::ToLeft, false, true, 1.4f, 1, 50);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TutorialArrow::ShowObject(target, Dir::ToTop, true, false, 2, 1, 50), first);
    EXPECT_EQ(first->Arrow.direction, Dir::ToLeft);
    EXPECT_FALSE(first->Arrow.nonBlocking);
    auto* beside = TutorialArrow::ShowObject(other, Dir::ToBottom, true, false, 1.4f, 1, 50);
    EXPECT_NE(beside, first) << "another target has its own";

    TutorialArrow::HideObject(target);
    auto* again = TutorialArrow::ShowObject(target, Dir::ToRight, false, true, 1.4f, 1, 50);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->Arrow.direction, Dir::ToRight);
    EXPECT_EQ(TutorialArrow::ShowObject(nullptr, Dir::ToRight, false, true, 1.4f, 1, 50), nullptr);
}

TEST_F(TutorialArrowTest, TheBackKeyOpensTheQuitWindowAndPutsTheInputLockBack) {
    ASSERT_NE(Manager(), nullptr);
    const auto installed = TutorialArrow::createQuitGameWindow;
    engine::Ref<TutorialArrowWindow> arrow(
        TutorialArrow::ShowObject(engine::GameObject::Create("Target"), Dir::ToLeft, false, true, 1.4f, 1, 50));
    ASSERT_TRUE(arrow);
    ViewController* quit = nullptr;
    TutorialArrow::createQuitGameWindow = [&]() -> ViewController* {
        auto ref = Manager()->CreateWindow(std::make_shared<SimpleWindowStarter>("Quit", "QuitWindow"));
        quit = ref ? ref->View() : nullptr;
        if (quit) quit->Show();
        return quit;
    };
    engine::ui::UICamera::ignoreAllEvents = true;  // a step holds the input lock
    arrow->OnBackButton();
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(engine::ui::UICamera::ignoreAllEvents) << "the quit window can be used";
    quit->Close();
    EXPECT_TRUE(StepUntil([] { return engine::ui::UICamera::ignoreAllEvents; })) << "back when it closed";
    EXPECT_TRUE(arrow) << "the arrow stays";

    // The payment channel's own exit opens no window: the lock comes back at once.
    TutorialArrow::createQuitGameWindow = [] { return static_cast<ViewController*>(nullptr); };
    arrow->OnBackButton();
    EXPECT_TRUE(engine::ui::UICamera::ignoreAllEvents);
    engine::ui::UICamera::ignoreAllEvents = false;
    TutorialArrow::createQuitGameWindow = installed;
}

}  // namespace
