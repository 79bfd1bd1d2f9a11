#include <gtest/gtest.h>

#include "ui/UITestSupport.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"

using namespace uitest;

namespace {

class Events : public qmtest::AppTest {
protected:
    Events() {
        UICamera::ResetState();
        UICamera::ignoreAllEvents = false;
    }
    ~Events() override { UICamera::ignoreAllEvents = false; }
    std::vector<std::string> seen;
};

TEST_F(Events, ATapIsPressThenReleaseThenClick) {
    auto* go = Obj("Button");
    Record(go, seen, "a");
    auto* listener = UIEventListener::Get(go);
    listener->onPress.Add([&](GameObject* g, bool p) { seen.push_back(std::string("listener:") + (p ? "press" : "release") + "@" + g->name()); });
    listener->onClick.Add([&](GameObject*) { seen.push_back("listener:click"); });
    Record(go, seen, "b");
    auto global = UICamera::onClick.Add([&](GameObject*) { seen.push_back("global:click"); });

    UICamera::Click(go);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:press", "listener:press@Button", "b:press", "a:select", "b:select",
                                              "a:release", "listener:release@Button", "b:release", "global:click",
                                              "a:click", "listener:click", "b:click"}));
    EXPECT_EQ(UIEventListener::Get(go), listener);
    EXPECT_EQ(UICamera::selectedObject(), go);
    UICamera::onClick.Remove(global);
}

TEST_F(Events, ADragPastTheThresholdEndsInADropInsteadOfAClick) {
    auto* item = Obj("Item");
    auto* slot = Obj("Slot");
    Record(item, seen, "item");
    Record(slot, seen, "slot");

    UICamera::Press(item);
    UICamera::Drag(item, {30, 0});  // under the threshold: nothing moves yet
    EXPECT_EQ(seen, (std::vector<std::string>{"item:press", "item:select"}));
    seen.clear();
    UICamera::Drag(slot, {30, 0});
    UICamera::Drag(slot, {0, 6});
    EXPECT_TRUE(UICamera::currentTouch()->dragStarted);
    EXPECT_EQ(UICamera::currentTouch()->totalDelta, (Vector2{60, 6}));
    UICamera::Release(slot);
    EXPECT_EQ(seen, (std::vector<std::string>{"item:dragstart", "slot:dragover:Item", "item:drag(30,0)", "item:drag(0,6)",
                                              "slot:dragout:Item", "item:dragend", "item:release", "slot:drop:Item"}));
    EXPECT_FALSE(UICamera::isPressing());
}

TEST_F(Events, ReleasingElsewhereWithoutADragClicksNothing) {
    auto* a = Obj("A");
    auto* b = Obj("B");
    Record(a, seen, "a");
    Record(b, seen, "b");
    UICamera::Press(a);
    UICamera::Release(b);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:press", "a:select", "a:release"}));
    seen.clear();
    // A small wobble stays a tap; pressing B moves the selection.
    UICamera::Press(b);
    UICamera::Drag(b, {3, 3});
    UICamera::Release();
    EXPECT_EQ(seen, (std::vector<std::string>{"b:press", "a:deselect", "b:select", "b:release", "b:click"}));
}

TEST_F(Events, DisabledReceiversInactiveObjectsAndTheGlobalSwitchHearNothing) {
    auto* go = Obj("Go");
    Record(go, seen, "on");
    Record(go, seen, "off")->SetEnabled(false);
    UICamera::Click(go);
    EXPECT_EQ(seen, (std::vector<std::string>{"on:press", "on:select", "on:release", "on:click"}));

    seen.clear();
    go->SetActive(false);
    UICamera::Click(go);
    EXPECT_TRUE(seen.empty());

    go->SetActive(true);
    UICamera::ignoreAllEvents = true;
    UICamera::Click(go);
    UICamera::Hover(go);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Events, TwoQuickClicksMakeADoubleClick) {
    auto* go = Obj("Go");
    Record(go, seen, "g");
    UICamera::Click(go);
    Frames(6, 0.02f);  // 0.12 s later
    UICamera::Click(go);
    Frames(30, 0.02f);
    UICamera::Click(go);
    int clicks = 0, doubles = 0;
    for (auto& s : seen) {
        clicks += s == "g:click";
        doubles += s == "g:doubleclick";
    }
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(doubles, 1);
}

TEST_F(Events, HandlersMayDestroyTheirObjectDuringDispatch) {
    auto* go = Obj("Go");
    UIEventListener::Get(go)->onPress.Add([](GameObject* g, bool) { GameObject::DestroyImmediate(g); });
    UICamera::Click(go);  // the rest of the sequence finds nothing alive and does nothing
    EXPECT_FALSE(UICamera::isPressing());
    Frames(1);
}

class Buttons : public Events {
protected:
    UIButton* MakeButton() {
        auto* bg = Widget("Button", nullptr, 100, 40);
        bg->SetColor({0.2f, 0.4f, 0.6f, 1});
        auto* button = bg->gameObject()->AddComponent<UIButton>();
        button->duration = 0.2f;
        return button;
    }
};

TEST_F(Buttons, ColoursFadeBetweenStatesOnUnscaledTime) {
    UIButton* button = MakeButton();
    auto* widget = button->targetWidget();
    const Color normal{0.2f, 0.4f, 0.6f, 1};
    Time::SetTimeScale(0);  // the fades run on real time even while the game is paused

    UICamera::Press(button->gameObject());
    EXPECT_EQ(button->state(), UIButtonColor::State::Pressed);
    EXPECT_EQ(button->defaultColor(), normal);
    EXPECT_TRUE(button->isAnimating());
    Frames(5, 0.02f);  // 0.1 s: half way
    const Color half = Color::Lerp(normal, button->pressed, 0.5f);
    EXPECT_NEAR(widget->color().r, half.r, 1e-4);
    EXPECT_NEAR(widget->color().b, half.b, 1e-4);
    Frames(6, 0.02f);
    EXPECT_EQ(widget->color(), button->pressed);
    EXPECT_FALSE(button->isAnimating());

    UICamera::Release(button->gameObject());
    EXPECT_EQ(button->state(), UIButtonColor::State::Normal);
    Frames(11, 0.02f);
    EXPECT_EQ(widget->color(), normal);

    UICamera::Hover(button->gameObject());
    EXPECT_EQ(button->state(), UIButtonColor::State::Hover);
    button->UpdateColor(true);
    EXPECT_EQ(widget->color(), button->hover);
    UICamera::Click(button->gameObject());  // a pointer still resting on it goes back to hover
    EXPECT_EQ(button->state(), UIButtonColor::State::Hover);
    UICamera::Hover(nullptr);
    EXPECT_EQ(button->state(), UIButtonColor::State::Normal);
    Time::SetTimeScale(1);
}

TEST_F(Buttons, ADisabledButtonShowsItAndIgnoresTaps) {
    UIButton* button = MakeButton();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->SetIsEnabled(false);
    button->UpdateColor(true);
    EXPECT_EQ(button->state(), UIButtonColor::State::Disabled);
    EXPECT_EQ(button->targetWidget()->color(), button->disabledColor);
    UICamera::Click(button->gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), UIButtonColor::State::Disabled);

    button->SetIsEnabled(true);
    EXPECT_EQ(button->state(), UIButtonColor::State::Normal);
    UICamera::Click(button->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ClickListRunsInOrderWithTheButtonAsCurrent) {
    UIButton* button = MakeButton();
    std::vector<int> order;
    button->onClick.Add([&] {
        EXPECT_EQ(UIButton::current, button);
        order.push_back(1);
    });
    button->onClick.Add([&] { order.push_back(2); });
    button->onClick.Add([&] { order.push_back(3); });
    UICamera::Click(button->gameObject());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(UIButton::current, nullptr);
}

TEST_F(Buttons, StateSpritesSwapOnTheTarget) {
    auto* target = Add<UISprite>("Target");
    target->SetSpriteName("btn_up");
    auto* button = Obj("Button")->AddComponent<UIButton>();
    button->tweenTarget.Set(target->gameObject());
    button->pressedSprite = "btn_down";
    button->disabledSprite = "btn_off";
    UICamera::Press(button->gameObject());
    EXPECT_EQ(target->spriteName(), "btn_down");
    UICamera::Release(button->gameObject());
    EXPECT_EQ(target->spriteName(), "btn_up");
    button->SetIsEnabled(false);
    EXPECT_EQ(target->spriteName(), "btn_off");
    button->SetState(UIButtonColor::State::Hover, false);  // no hover sprite: the normal one
    EXPECT_EQ(target->spriteName(), "btn_up");
}

}  // namespace
