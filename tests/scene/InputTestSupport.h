#pragma once
// A stepped application with the core's managers, no layers but the test's own, a 1024x768 screen and a
// scene layer whose orthographic camera shows one world unit per screen pixel around the origin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Settings.h"
#include "platform/engine/scenes/Input.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/InputHelper.h"
#include "scene/InputManager.h"
#include "scene/SceneLayersManager.h"
#include "support/TestSupport.h"

namespace inputtest {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

class InputFixture : public qmtest::AppTest {
protected:
    // The screen is set before the managers start (the window manager locks rotation on a 4:3 screen).
    explicit InputFixture(int screenWidth = 1024, int screenHeight = 768) {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        InputHelper::ResetForTests();
        app().device().screenWidth = screenWidth;
        app().device().screenHeight = screenHeight;
        InstancesManager::Settings()->gameReferenceResolution.height = 768;
        InstancesManager::SceneLayersManager()->DestroyAllLayers();
        Frames(1);
        scene = MakeLayer("Scene", SceneLayer::LayerType::Scene, false);
    }
    ~InputFixture() override {
        InputHelper::ResetForTests();
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    InputManager& IM() { return *InstancesManager::InputManager(); }

    // A layer root with one camera at z -10 looking at the origin (orthographic size 384 unless perspective).
    SceneLayer* MakeLayer(const std::string& name, SceneLayer::LayerType style, bool ui, bool perspective = false) {
        auto* root = GameObject::Create(name);
        root->SetActive(false);
        if (ui) root->SetLayer(5);  // the interface's render layer: its camera sees nothing else
        auto* camObj = GameObject::Create(name + "Camera", root->transform());
        camObj->transform()->SetLocalPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->SetOrthographic(!perspective);
        cam->SetOrthographicSize(384);
        cam->SetFieldOfView(90);
        cam->SetNearClipPlane(0.3f);
        cam->SetFarClipPlane(100);
        if (ui) root->AddComponent<engine::ui::UIRoot>();
        root->AddComponent<SceneLayer>()->style = style;
        root->SetActive(true);
        return root->GetComponent<SceneLayer>();
    }
    engine::Camera* Cam(SceneLayer* layer) { return layer->cameras.front().Get(); }

    // A touchable box of `size` at world (x, y, 0) under the layer, with a sink whose events are recorded.
    GameObject* Target(const std::string& name, Vector2 at, float size = 100, SceneLayer* layer = nullptr) {
        auto* go = GameObject::Create(name, (layer ? layer : scene)->transform());
        go->SetLayer(go->transform()->parent()->gameObject()->layer());
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({size, size, 1});
        auto* sink = go->AddComponent<InputSink>();
        auto rec = [this, name](const char* what) {
            return [this, name, what](GameObject*) { events.push_back(std::string(what) + ":" + name); };
        };
        sink->OnEnter.Add(rec("Enter"));
        sink->OnExit.Add(rec("Exit"));
        sink->OnDown.Add(rec("Down"));
        sink->OnUp.Add(rec("Up"));
        sink->OnUpOutside.Add(rec("UpOutside"));
        sink->OnOver.Add(rec("Over"));
        sink->OnDrag.Add(rec("Drag"));
        sink->OnHold.Add(rec("Hold"));
        sink->OnRDown.Add(rec("RDown"));
        sink->OnRUp.Add(rec("RUp"));
        return go;
    }
    void RecordGlobalTouches() {
        started_ = InputManager::OnTouchStarted.Add([this](int f, Vector2, GameObject* o) {
            events.push_back("Started:" + std::to_string(f) + ":" + (o ? o->name() : "none"));
        });
        ended_ = InputManager::OnTouchEnded.Add([this](int f, bool out, Vector2, GameObject* o) {
            events.push_back("Ended:" + std::to_string(f) + ":" + (o ? o->name() : "none") + (out ? ":out" : ""));
        });
    }
    void StopRecordingGlobalTouches() {
        InputManager::OnTouchStarted.Remove(started_);
        InputManager::OnTouchEnded.Remove(ended_);
    }
    // Screen point of world (x, y) through the scene camera.
    static Vector2 Screen(Vector2 world) { return {512 + world.x, 384 + world.y}; }
    void Touch(int finger, Vector2 world, TouchPhase phase) {
        engine::Input::InjectTouch(finger, Screen(world), phase);
    }
    void RightButton(Vector2 world, bool down) { engine::Input::InjectMouseButton(1, Screen(world), down); }
    // Injects, steps one frame and returns the events of that frame.
    std::vector<std::string> Frame() {
        events.clear();
        Frames(1);
        return events;
    }

    SceneLayer* scene = nullptr;
    std::vector<std::string> events;
    engine::Connection started_, ended_;
};

using Events = std::vector<std::string>;

}  // namespace inputtest
