// The GUI scripts' view of input sinks, scene layers and the camera zoomer, installed beside those types.
#include "CameraZoomer.h"
#include "InputSink.h"
#include "SceneLayer.h"
#include "gui/widgets/GuiSceneHooks.h"
#include "platform/engine/scenes/Application.h"

namespace {
// The lambda runs once, during static initialization, and the constant exists to trigger that run;
// its value is always true.
const bool kGuiSceneHooksInstallInstalled = [] {
    GuiSceneHooks::subscribeSink = [](engine::GameObject* go, GuiSceneHooks::SinkHandlers h) -> std::function<void()> {
        auto* sink = go ? go->GetComponent<InputSink>() : nullptr;
        // The empty function means nothing was subscribed, so a caller has to test it before
        // calling it.
        if (!sink) return nullptr;
        const engine::Connection down = sink->OnDown.Add(h.press);
        const engine::Connection drag = sink->OnDrag.Add(h.drag);
        const engine::Connection up = sink->OnUpOutside.Add(h.release);
        // The closure keeps a Ref, not the raw pointer, so an unsubscribe that comes after the
        // sink's destruction finds null and does nothing.
        engine::Ref<InputSink> ref(sink);
        return [ref, down, drag, up] {
            if (auto* s = ref.Get()) {
                s->OnDown.Remove(down);
                s->OnDrag.Remove(drag);
                s->OnUpOutside.Remove(up);
            }
        };
    };
    GuiSceneHooks::layerCamera = [](engine::GameObject* go, bool nearest) -> engine::Camera* {
        if (!go) return nullptr;
        // With nearest set, the search climbs from go through its parents. Otherwise only the root
        // object is examined, so a layer on an object in between is not found.
        SceneLayer* layer = nearest ? go->GetComponentInParent<SceneLayer>()
                                    : go->transform()->root()->gameObject()->GetComponent<SceneLayer>();
        return layer ? layer->mainCamera.Get() : nullptr;
    };
    GuiSceneHooks::zoomer = []() -> std::optional<GuiSceneHooks::ZoomerFacts> {
        CameraZoomer* z = CameraZoomer::Instance();
        if (!z) return std::nullopt;
        GuiSceneHooks::ZoomerFacts facts;
        facts.initialized = z->Initialized();
        // A zoomer that has not cached its camera is asked for the camera component on its own
        // object.
        facts.camera = z->cachedCamera ? z->cachedCamera.Get() : z->GetComponent<engine::Camera>();
        facts.contentArea = z->ContentAreaRect;
        return facts;
    };
    CameraZoomer::OnZoomInitializationComplete.Add(
        [](bool restored) { GuiSceneHooks::OnZoomInitializationComplete.Raise(restored); });
    return true;
}();
}  // namespace
