// Scripts that place interface pieces for the actual screen: the nine-point anchor, deferred re-anchoring,
// the orientation offset and visibility, the safe-area shift and the background fit.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Platformer.h"
#include "core/startup/Settings.h"
#include "gui/anchors/AnchorUpdater.h"
#include "gui/anchors/ControlsAnchor.h"
#include "gui/anchors/ExtraWideScreenAnchor.h"
#include "gui/anchors/FullScreenSprite.h"
#include "gui/anchors/ScreenOrientationAnchor.h"
#include "gui/widgets/GuiSceneHooks.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIAnchor.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class AnchorsTest : public qmtest::AppTest {
protected:
    AnchorsTest() {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        Platformer::ResetForTests();
        engine::TweenEngine::reset();
    }
    ~AnchorsTest() override {
        GuiSceneHooks::zoomer = savedZoomer_;
        engine::TweenEngine::reset();
        Platformer::ResetForTests();
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    // An orthographic camera at the origin (z -10).
    engine::Camera* Camera(float size, float aspect) {
        auto* go = GameObject::Create("Cam");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(size);
        cam->SetAspect(aspect);
        return cam;
    }
    // A collection with one sprite "s" of w x h pixels (units at the 1x platform).
    static std::shared_ptr<engine::AtlasSpriteCollectionData> Atlas(int w, int h) {
        const nlohmann::json d = {{"type", "AtlasSpriteCollectionData"},
                                  {"spriteCollectionName", "Test"},
                                  {"pages", {{{"format", "RGBA32"}, {"width", 128}, {"height", 128}}}},
                                  {"materials", {{{"name", "m"}, {"page", 0}}}},
                                  {"sprites", {{{"name", "s"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}}}}};
        std::string error;
        auto c = engine::AtlasSpriteCollectionData::FromDescription(d, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    engine::AtlasSprite* Sprite(GameObject* go, int w, int h) {
        atlases_.push_back(Atlas(w, h));
        auto* s = go->AddComponent<engine::AtlasSprite>();
        EXPECT_TRUE(s->SetSprite(atlases_.back(), "s"));
        return s;
    }
    ControlsAnchor* Anchored(GameObject* go, ControlsAnchor::Anchor a, engine::Camera* cam) {
        auto* anchor = go->AddComponent<ControlsAnchor>();
        anchor->anchor = a;
        anchor->viewCamera = cam;
        anchor->makePixelPerfect = false;
        return anchor;
    }
    std::vector<std::shared_ptr<engine::AtlasSpriteCollectionData>> atlases_;
    decltype(GuiSceneHooks::zoomer) savedZoomer_ = GuiSceneHooks::zoomer;
};

TEST_F(AnchorsTest, UpperRightCornerOfTheView) {
    auto* cam = Camera(5, 1.5f);
    auto* go = GameObject::Create("Badge");
    Sprite(go, 2, 1);  // extents (1, 0.5)
    Anchored(go, ControlsAnchor::Anchor::UpperRight, cam);
    Frames(1);
    EXPECT_EQ(go->transform()->position(), (Vector3{6.5f, 4.5f, 0}));
    EXPECT_EQ(go->GetComponent<ControlsAnchor>(), nullptr) << "one-shot";
}

TEST_F(AnchorsTest, OddSourceWidthOnTheLeftMovesOnePixelFurther) {
    auto* cam = Camera(5, 1.5f);
    float leftEdge[2];
    const int widths[] = {63, 64};
    for (int i = 0; i < 2; ++i) {
        auto* go = GameObject::Create("Piece");
        Sprite(go, widths[i], 10);
        Anchored(go, ControlsAnchor::Anchor::LowerLeft, cam)->UpdateTransform();
        leftEdge[i] = go->transform()->position().x - widths[i] / 2.f;
    }
    const float pixel = 2.f * 5 / static_cast<float>(InstancesManager::Settings()->gameReferenceResolution.height);
    EXPECT_NEAR(leftEdge[1] - leftEdge[0], pixel, 1e-5);
    EXPECT_NEAR(leftEdge[1], -7.5f, 1e-5);
}

TEST_F(AnchorsTest, NothingToPlaceStillRemovesTheScript) {
    auto* cam = Camera(5, 1.5f);
    auto* noCamera = GameObject::Create("NoCamera");
    noCamera->AddComponent<engine::BoxCollider>();
    Anchored(noCamera, ControlsAnchor::Anchor::LowerRight, nullptr);
    auto* nothing = GameObject::Create("Nothing");
    Anchored(nothing, ControlsAnchor::Anchor::LowerRight, cam);
    Frames(1);
    for (auto* go : {noCamera, nothing}) {
        EXPECT_EQ(go->transform()->position(), Vector3{}) << go->name();
        EXPECT_EQ(go->GetComponent<ControlsAnchor>(), nullptr) << go->name();
    }
    auto* box = GameObject::Create("Box");
    box->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
    box->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Anchored(box, ControlsAnchor::Anchor::MiddleLeft, cam)->UpdateTransform();
    EXPECT_EQ(box->transform()->position(), (Vector3{-6.5f, 0, 0})) << "a collider is measured";
    EXPECT_FALSE(box->GetComponent<engine::BoxCollider>()->enabled()) << "and left as it was";
}

class TestWindow : public ViewController {
public:
    void OnBackButton() override {}
};

TEST_F(AnchorsTest, UpdaterActsTwoFramesAfterTheSizeEvent) {
    auto* window = GameObject::Create("Window")->AddComponent<TestWindow>();
    auto* target = GameObject::Create("Target");
    auto* uiAnchor = target->AddComponent<engine::ui::UIAnchor>();
    Frames(1);
    uiAnchor->SetEnabled(false);
    auto* updater = GameObject::Create("Updater");
    updater->SetActive(false);
    auto* u = updater->AddComponent<AnchorUpdater>();
    u->Window = window;
    u->Anchors = {target};
    u->WaitFrames = 2;
    updater->SetActive(true);
    window->OnActualSizeInit.Raise(window);
    Frames(1);
    EXPECT_FALSE(uiAnchor->enabled());
    Frames(1);
    EXPECT_TRUE(uiAnchor->enabled());
    Frames(1);
    EXPECT_EQ(updater->GetComponent<AnchorUpdater>(), nullptr);
}

TEST_F(AnchorsTest, PortraitOffsetScalesWithTheScreenRatio) {
    app().device().screenWidth = 1080;
    app().device().screenHeight = 1920;
    auto* go = GameObject::Create("Button");
    go->transform()->SetLocalPosition({100, 7, 3});
    go->AddComponent<ScreenOrientationAnchor>();
    Frames(2);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{42, 7, 3}));
}

TEST_F(AnchorsTest, VisibilityFollowsTheOrientation) {
    app().device().screenWidth = 1080;
    app().device().screenHeight = 1920;
    auto make = [](const char* name, bool portrait, bool landscape) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        auto* v = go->AddComponent<ScreenOrientationVisible>();
        v->portraitVisible = portrait;
        v->landscapeVisible = landscape;
        go->SetActive(true);
        return go;
    };
    auto* landscapeOnly = make("LandscapeOnly", false, true);
    auto* portraitOnly = make("PortraitOnly", true, false);
    EXPECT_FALSE(landscapeOnly->activeSelf());
    EXPECT_TRUE(portraitOnly->activeSelf());
    landscapeOnly->SetActive(true);
    WindowsManager::OnDeviceOrientationChanged.Raise();
    EXPECT_FALSE(landscapeOnly->activeSelf()) << "every change to portrait hides it again";
}

TEST_F(AnchorsTest, ExtraWideOffsetFollowsAspectAndCutOuts) {
    struct Case {
        const char* label;
        int w, h;
        engine::Rect safe;
        int expected;
    } cases[] = {
        {"full-safe 16:9", 1920, 1080, {}, 0},
        {"full-safe 19.5:9", 2340, 1080, {}, 50},
        {"100-px left cut-out", 2340, 1080, {100, 0, 2240, 1080}, -1},
    };
    Frames(1);  // the window manager and its GUI root
    for (const Case& c : cases) {
        app().device().screenWidth = c.w;
        app().device().screenHeight = c.h;
        app().device().safeArea = c.safe;
        auto* parent = GameObject::Create("Panel");
        auto* go = GameObject::Create("Widget", parent->transform());
        go->SetActive(false);
        auto* w = go->AddComponent<engine::ui::UIWidget>();
        w->leftAnchor.Set(parent->transform(), 0, 10);
        w->rightAnchor.Set(parent->transform(), 0, 110);
        const float adjust = InstancesManager::WindowsManager()->UIRoot()->pixelSizeAdjustment();
        go->AddComponent<ExtraWideScreenAnchor>()->HorizontalOffset = 50;
        go->SetActive(true);
        Frames(1);
        // The cut-out in UI units, rounded up.
        const int expected = c.expected >= 0 ? c.expected : 50 + static_cast<int>(std::ceil(100 * adjust));
        EXPECT_EQ(go->GetComponent<ExtraWideScreenAnchor>()->HorizontalOffset, expected) << c.label;
        EXPECT_EQ(w->leftAnchor.absolute, 10 + expected) << c.label;
        EXPECT_EQ(w->rightAnchor.absolute, 110 + expected) << c.label;
    }
}

TEST_F(AnchorsTest, BackgroundCoversTheZoomerContentArea) {
    app().device().screenWidth = 1000;
    app().device().screenHeight = 500;
    static engine::Camera* cam = nullptr;
    static bool ready = false;
    cam = Camera(250, 2);  // one world unit per screen pixel
    ready = false;
    GuiSceneHooks::zoomer = []() -> std::optional<GuiSceneHooks::ZoomerFacts> {
        return GuiSceneHooks::ZoomerFacts{ready, {0, 0, 800, 400}, cam};
    };
    auto* bg = GameObject::Create("Background");
    auto* sprite = Sprite(bg, 100, 100);
    bg->transform()->SetLocalScale({3, 3, 1});
    auto* child = GameObject::Create("Tree", bg->transform());
    child->transform()->SetLocalPosition({10, 5, 2});
    auto* childSprite = Sprite(child, 10, 10);
    bg->AddComponent<FullScreenSprite>();
    Frames(1);
    EXPECT_EQ(sprite->scale(), (Vector3{1, 1, 1})) << "waits for the zoomer";
    ready = true;
    GuiSceneHooks::OnZoomInitializationComplete.Raise(false);
    EXPECT_EQ(sprite->scale(), (Vector3{8, 8, 1}));
    EXPECT_EQ(bg->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(childSprite->scale(), (Vector3{8, 8, 1}));
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{80, 40, 2}));
    GuiSceneHooks::OnZoomInitializationComplete.Raise(false);
    EXPECT_EQ(childSprite->scale(), (Vector3{8, 8, 1})) << "fits once";
}

}  // namespace
