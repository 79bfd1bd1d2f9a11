// SceneBehaviourEx's input-sink and scene-layer access, defined beside those types.
#include <nlohmann/json.hpp>

#include "InputSink.h"
#include "SceneLayer.h"
#include "platform/engine/ComponentRegistry.h"

InputSink* SceneBehaviourEx::GetInputSink() {
    if (auto* cached = static_cast<InputSink*>(cachedSink_.Get())) return cached;
    return gameObject() ? gameObject()->GetComponent<InputSink>() : nullptr;
}

InputSink* SceneBehaviourEx::InputSinkSafe() {
    if (auto* cached = static_cast<InputSink*>(cachedSink_.Get())) return cached;
    auto* sink = gameObject()->GetComponent<InputSink>();
    if (!sink) sink = gameObject()->AddComponent<InputSink>();
    cachedSink_ = engine::Ref<engine::Component>(sink);
    return sink;
}

SceneLayer* SceneBehaviourEx::GetSceneLayer() {
    return gameObject() ? transform()->root()->gameObject()->GetComponent<SceneLayer>() : nullptr;
}

void SceneBehaviourEx::OnCreate() {
    InputSink* sink = GetInputSink();
    cachedSink_ = engine::Ref<engine::Component>(sink);
}

void SceneBehaviourEx::OnDestroyed() { cachedSink_.Reset(); }

QM_COMPONENT(InputSink, "InputSink");
QM_COMPONENT(SceneLayer, "SceneLayer");
