#include <gtest/gtest.h>

#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/Input.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;

namespace {

struct Clicks : engine::Behaviour, engine::ui::UIEventReceiver {
    int presses = 0, clicks = 0;
    void OnPress(bool down) override { presses += down ? 1 : 0; }
    void OnClick() override { ++clicks; }
};

// An interface root on a 1024x768 screen: 768 virtual pixels high, so one virtual pixel per screen pixel.
class FeedDispatch : public qmtest::AppTest {
protected:
    FeedDispatch() {
        app().device().screenWidth = 1024;
        app().device().screenHeight = 768;
        engine::ui::UICamera::ResetState();
        root = GameObject::Create("UI");
        root->SetActive(false);
        root->SetLayer(5);
        auto* ui = root->AddComponent<engine::ui::UIRoot>();
        ui->manualHeight = 768;
        auto* camObj = GameObject::Create("Camera", root->transform());
        camObj->SetLayer(5);
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetNearClipPlane(-10);
        cam->SetFarClipPlane(10);
        cam->SetCullingMask(1 << 5);
        root->AddComponent<engine::ui::UICamera>();
        root->SetActive(true);
    }
    Clicks* Button(const std::string& name, engine::Vector2 at, int depth) {
        auto* go = GameObject::Create(name, root->transform());
        go->SetLayer(5);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->AddComponent<engine::ui::UIWidget>()->SetDepth(depth);
        go->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 1});
        return go->AddComponent<Clicks>();
    }
    GameObject* root = nullptr;
};

TEST_F(FeedDispatch, ATouchPressesTheButtonDrawnOnTop) {
    auto* low = Button("Low", {0, 0}, 1);
    auto* high = Button("High", {20, 0}, 5);
    Frames(1);
    Input::InjectTouch(0, {512 + 10, 384}, TouchPhase::Began);
    Input::InjectTouch(0, {512 + 10, 384}, TouchPhase::Ended);
    Frames(2);
    EXPECT_EQ(high->clicks, 1);
    EXPECT_EQ(low->presses, 0);
    Input::InjectTouch(3, {512 - 40, 384}, TouchPhase::Began);  // only the low button is there
    Input::InjectTouch(3, {700, 700}, TouchPhase::Ended);       // lifted elsewhere: no click
    Frames(2);
    EXPECT_EQ(low->presses, 1);
    EXPECT_EQ(low->clicks, 0);
    EXPECT_EQ(engine::ui::UICamera::RaycastAll({5, 5}), nullptr);
}

TEST_F(FeedDispatch, TheMouseClicksWhenNoFingerIsDown) {
    auto* b = Button("B", {0, 0}, 1);
    Input::simulateMouseWithTouches = false;
    Input::InjectMouse({512, 384}, true);
    Frames(1);
    Input::InjectMouse({512, 384}, false);
    Frames(1);
    EXPECT_EQ(b->clicks, 1);
}

}  // namespace
