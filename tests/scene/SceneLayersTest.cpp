/*
 * Tests how scene layers register with their manager, are stacked along z, get their camera
 * settings and depths, and are shown, hidden, deactivated and destroyed. A layer takes its setup
 * when its root is activated, so roots are built inactive, given cameras and a style, and then
 * switched on. Destroy is deferred, so a frame is stepped before the manager's list is read again.
 */
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/Messages.h"
#include "platform/engine/resources/Resources.h"
#include "scene/SceneLayersManager.h"
#include "support/TestSupport.h"

using engine::Camera;
using engine::GameObject;
using LayerType = SceneLayer::LayerType;

namespace {

class Layers : public qmtest::AppTest {
protected:
    Layers() {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        // The core's start-up makes the interface and effects layers; these tests build their own.
        Manager().DestroyAllLayers();
        Frames(1);
    }
    ~Layers() override {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    SceneLayersManager& Manager() { return *InstancesManager::SceneLayersManager(); }

    // A layer root whose style is set before the layer starts, with one camera per given z offset.
    SceneLayer* MakeLayer(const std::string& name, LayerType style, std::vector<float> cameraZ = {0},
                          float nearClip = 0, float farClip = 100) {
        // The default clip planes, 0 and 100, make a layer with one camera 100 units deep; the
        // expected z values build on that.
        auto* root = GameObject::Create(name);
        root->SetActive(false);
        for (std::size_t i = 0; i < cameraZ.size(); ++i) {
            auto* go = GameObject::Create(name + "Cam" + std::to_string(i), root->transform());
            go->transform()->SetLocalPosition({0, 0, cameraZ[i]});
            auto* cam = go->AddComponent<Camera>();
            cam->SetNearClipPlane(nearClip);
            cam->SetFarClipPlane(farClip);
        }
        auto* layer = root->AddComponent<SceneLayer>();
        layer->style = style;
        root->SetActive(true);
        return layer;
    }
    static float Z(const SceneLayer* l) { return l->transform()->position().z; }
};

TEST_F(Layers, StackingByTypeAndRegistration) {
    auto* n1 = MakeLayer("N1", LayerType::Normal);
    auto* n2 = MakeLayer("N2", LayerType::Normal);
    auto* gui = MakeLayer("G", LayerType::GUI);
    // A normal layer takes a gap of 1 and its own depth: 0 - 1 - 100 = -101, then -101 - 1 - 100 =
    // -202. The GUI layer follows the last normal one after another gap, at -203.
    EXPECT_FLOAT_EQ(Z(n1), -101);
    EXPECT_FLOAT_EQ(Z(n2), -202);
    EXPECT_FLOAT_EQ(Z(gui) + gui->GetDepth().x, -203);

    // A layer without cameras has depth (0, 0) but still takes the gap; Scene layers stay where they are.
    auto* empty = MakeLayer("Empty", LayerType::Normal, {});
    EXPECT_EQ(empty->GetDepth(), (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(Z(empty), -203);
    // Registering the empty layer was enough to push the GUI layer on by one; no reorder was asked
    // for.
    EXPECT_FLOAT_EQ(Z(gui) + gui->GetDepth().x, -204);
    auto* scene = GameObject::Create("S");
    scene->SetActive(false);
    scene->transform()->SetPosition({3, 4, 7});
    scene->AddComponent<SceneLayer>()->style = LayerType::Scene;
    scene->SetActive(true);
    // Asked for explicitly, so that a Scene layer that took part in the stacking would be moved
    // here.
    Manager().ReorderLayers();
    EXPECT_EQ(scene->transform()->position(), (engine::Vector3{3, 4, 7}));
}

TEST_F(Layers, FirstGuiLayerWithoutNormalLayersEndsAtMinusTwo) {
    auto* gui = MakeLayer("G", LayerType::GUI);
    // With normal layers present the GUI layer sits one gap behind the last of them. With none it
    // ends at -2, not at the -1 that a single gap from zero would give.
    EXPECT_FLOAT_EQ(Z(gui) + gui->GetDepth().x, -2);
}

TEST_F(Layers, RenderDepthsFollowZ) {
    auto* layer = MakeLayer("N", LayerType::Normal, {0, 5, 10});
    const auto& cams = Manager().SceneCameras();
    ASSERT_EQ(cams.size(), 3u);
    // The depth rises as z falls: z 10 gets -99, z 5 gets -98 and z 0 gets -97.
    EXPECT_FLOAT_EQ(cams[2]->depth(), -99);  // largest z
    EXPECT_FLOAT_EQ(cams[1]->depth(), -98);
    EXPECT_FLOAT_EQ(cams[0]->depth(), -97);
    // The argument is the depth before the first one handed out: the cameras take the numbers
    // after 5, and the last one, 8, is returned.
    EXPECT_FLOAT_EQ(layer->SetCameraDepths(5), 8);
    EXPECT_FLOAT_EQ(layer->cameras[0]->depth(), 6);
    EXPECT_FLOAT_EQ(layer->cameras[2]->depth(), 8);
}

TEST_F(Layers, CameraPreparation) {
    auto* root = GameObject::Create("N");
    root->SetLayer(3);
    root->SetActive(false);
    auto* sky = GameObject::Create("Sky", root->transform())->AddComponent<Camera>();
    auto* solid = GameObject::Create("Solid", root->transform())->AddComponent<Camera>();
    solid->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto* own = GameObject::Create("Own", root->transform())->AddComponent<Camera>();
    own->SetClearFlags(engine::CameraClearFlags::SolidColor);
    own->SetCullingMask(0x70);
    auto* layer = root->AddComponent<SceneLayer>();
    // Has to be listed before the root is activated, since the layer prepares its cameras then.
    // The listed camera keeps its clear flags and its mask of 0x70, but its event mask is cleared
    // like the others'.
    layer->doesNotApplySettings.emplace_back(own);
    root->SetActive(true);

    EXPECT_EQ(sky->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(solid->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(own->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_FALSE(sky->allowHDR());
    for (Camera* c : {sky, solid, own}) EXPECT_EQ(c->eventMask(), 0);
    EXPECT_EQ(sky->cullingMask(), 1 << 3);
    // Hiding empties the culling masks, the exempt camera's too, so showing has to bring back two
    // different values: the bit of render layer 3 for sky and 0x70 for own.
    layer->Hide();
    EXPECT_EQ(sky->cullingMask(), 0);
    EXPECT_EQ(own->cullingMask(), 0);
    layer->Show();
    EXPECT_EQ(sky->cullingMask(), 1 << 3);
    EXPECT_EQ(own->cullingMask(), 0x70);

    auto* sceneRoot = GameObject::Create("Scene");
    sceneRoot->SetActive(false);
    auto* main = GameObject::Create("Main", sceneRoot->transform())->AddComponent<Camera>();
    // The tag makes this camera the layer's mainCamera and the manager's SceneCamera. It ends up
    // with SolidColor, where the untagged sky got Depth.
    main->gameObject()->SetTag("MainCamera");
    auto* sceneLayer = sceneRoot->AddComponent<SceneLayer>();
    sceneLayer->style = LayerType::Scene;
    root->SetActive(true);
    sceneRoot->SetActive(true);
    EXPECT_EQ(sceneLayer->mainCamera.Get(), main);
    EXPECT_EQ(main->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(Manager().SceneCamera(), main);
}

TEST_F(Layers, ShowHideEventsAndVisibleLookups) {
    auto* gui = MakeLayer("G", LayerType::GUI);
    std::vector<bool> events;
    gui->OnSceneLayerVisible.Add([&](SceneLayer*, bool v) { events.push_back(v); });
    // The layer is visible already, so nothing changes and no event is sent.
    gui->Show();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Manager().IsInterfaceVisible());
    // Passing false hides without an event; the Show below is a real change and reports true once.
    gui->Hide(false);
    EXPECT_FALSE(gui->visible);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Manager().IsInterfaceVisible());
    // With no visible layer of the type the result is an empty optional, not an empty list, so it
    // has to be checked before front().
    EXPECT_FALSE(Manager().GetVisibleLayersOfType(LayerType::GUI).has_value());
    gui->Show();
    ASSERT_EQ(events, std::vector<bool>{true});
    ASSERT_TRUE(Manager().GetVisibleLayersOfType(LayerType::GUI).has_value());
    EXPECT_EQ(Manager().GetVisibleLayersOfType(LayerType::GUI)->front(), gui);
    EXPECT_EQ(Manager().GetLayer("G"), gui);
    EXPECT_EQ(Manager().GetLayer("Nope"), nullptr);
    EXPECT_EQ(Manager().GetLayer(LayerType::Loading), nullptr);
    EXPECT_EQ(Manager().SceneCamera(), nullptr);
}

// Notes the names of the messages that reach its object, in order of arrival.
struct Listener : engine::Behaviour, engine::MessageReceiver {
    std::vector<std::string> heard;
    bool OnMessage(const std::string& method, const std::string&) override {
        heard.push_back(method);
        return true;
    }
};

TEST_F(Layers, DeactivationKeepsCollidersThatWereOff) {
    auto* layer = MakeLayer("W", LayerType::GUI, {});
    auto* a = GameObject::Create("A", layer->transform())->AddComponent<engine::BoxCollider>();
    auto* b = GameObject::Create("B", layer->transform())->AddComponent<engine::BoxCollider>();
    auto* listener = b->gameObject()->AddComponent<Listener>();
    // Off before the layer is deactivated. The layer has to tell such colliders from those it
    // turned off itself, or activating it would switch this one on as well.
    a->SetEnabled(false);
    layer->DeactivateLayer();
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    layer->Hide();
    layer->Show();  // showing a deactivated layer activates it again
    EXPECT_TRUE(layer->activated);
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    // Hiding the already deactivated layer sent no second message, so there is one of each kind.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnDeactivateWindow", "OnActivateWindow"}));
}

TEST_F(Layers, DestroyedLayersLeaveTheManager) {
    auto* n1 = MakeLayer("N1", LayerType::Normal);
    auto* n2 = MakeLayer("N2", LayerType::Normal);
    GameObject::Destroy(n1->gameObject());
    Frames(1);
    ASSERT_EQ(Manager().Layers().size(), 1u);
    EXPECT_EQ(Manager().Layers()[0].Get(), n2);
    // Restacking closes the gap: n2 stood at -202 behind n1 and now takes the first place at -101.
    Manager().ReorderLayers();
    EXPECT_FLOAT_EQ(Z(n2), -101);
    EXPECT_EQ(Manager().GetFirstLayer(), n2);
}

TEST_F(Layers, TopMostIsMadeOnceAndSurvivesSceneLoads) {
    SceneLayer* top = Manager().TopMostLayer();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject()->name(), "TopMost");
    EXPECT_EQ(top->style, LayerType::TopMost);
    // The first call made the layer; later ones return the same object, even after a scene load.
    EXPECT_EQ(Manager().TopMostLayer(), top);
    app().LoadSceneNow("Dummy");
    Frames(1);
    EXPECT_EQ(Manager().GetLayer(LayerType::TopMost), top);
}

TEST_F(Layers, UnknownStyleCountsAsNormal) {
    auto tpl = engine::Resources::ParseTemplate(
        R"({"name": "Odd", "components": [{"type": "SceneLayer", "style": "Sideways"}]})", "test");
    ASSERT_TRUE(tpl);
    auto* go = engine::Resources::Instantiate(*tpl);
    // A bad style does not stop the instance from being made: it falls back to Normal, and the log
    // names both the object and the value.
    EXPECT_EQ(go->GetComponent<SceneLayer>()->style, LayerType::Normal);
    EXPECT_TRUE(log_.Contains("Odd(Clone)")) << "the log names the template";
    EXPECT_TRUE(log_.Contains("Sideways"));
    log_.Clear();
}

}  // namespace

namespace {

TEST_F(Layers, TopMostTemplateWithoutTheLayerOrMissingGivesNone) {
    qmtest::TempDir res;
    const std::string previous = engine::Paths::ResourcesPath();
    engine::Paths::SetResourcesPath(res.path());
    // Templates loaded earlier could still answer for the new path, so unused ones are dropped
    // here, and again at the end to keep this test's template from later tests.
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(Manager().TopMostLayer(), nullptr);  // no template
    engine::files::CreateDirectories(res / "GUI");
    engine::files::WriteAtomic(res / "GUI/TopMost.json", R"({"name": "TopMost", "components": []})");
    EXPECT_EQ(Manager().TopMostLayer(), nullptr);
    // A failure is not remembered: both calls find the template without its layer and log it,
    // which makes two messages. The call before the template existed adds none.
    EXPECT_EQ(Manager().TopMostLayer(), nullptr);
    EXPECT_EQ(log_.Count("GUI/TopMost holds no TopMost layer"), 2);
    EXPECT_EQ(GameObject::Find("TopMost"), nullptr) << "no stray instance is kept";
    log_.Clear();
    engine::Paths::SetResourcesPath(previous);
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace
