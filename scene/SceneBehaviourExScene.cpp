// The scene scripts' input-sink and scene-layer lookups, installed into the core beside those types.
#include "InputSink.h"
#include "SceneLayer.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace {
const bool kSceneBehaviourExSceneInstalled = [] {
    SceneBehaviourEx::lookups.inputSink = [](engine::GameObject* go, bool add, engine::Component*& asComponent) {
        InputSink* sink = go->GetComponent<InputSink>();
        if (!sink && add) sink = go->AddComponent<InputSink>();
        asComponent = sink;
        return sink;
    };
    SceneBehaviourEx::lookups.sceneLayer = [](engine::GameObject* go) {
        return go->transform()->root()->gameObject()->GetComponent<SceneLayer>();
    };
    return true;
}();
}  // namespace

QM_COMPONENT(InputSink, "InputSink");
