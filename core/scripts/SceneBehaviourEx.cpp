/*
 * Gives scene scripts shared helpers for tweens, component lookups and a cached input sink, and
 * also keeps a loader object across level loads. Tween ids are owned by the caller and passed by
 * reference, with a negative value meaning none. Input sinks, layers and view controllers are
 * reached through the lookups hooks, and a hook that is not set yields null. The sink cache is
 * reset on creation and on destruction.
 */
#include "core/scripts/SceneBehaviourEx.h"

#include <nlohmann/json.hpp>

#include "core/text/Extensions.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

void SceneBehaviourEx::StopTween(int& uniqueId, bool callOnComplete) {
    if (uniqueId < 0) return;
    CancelTween(uniqueId, callOnComplete);
    // Marks the id as spent, so a second StopTween returns at once and cancels nothing.
    uniqueId = -1;
}

void SceneBehaviourEx::PlayTween(int& uniqueId, const std::function<int()>& factory) {
    // An earlier id is overwritten without cancelling its tween; an empty factory leaves the id
    // unchanged.
    if (factory) uniqueId = factory();
}

void SceneBehaviourEx::StopAndPlayTween(int& uniqueId, bool callOnComplete, const std::function<int()>& factory) {
    StopTween(uniqueId, callOnComplete);
    PlayTween(uniqueId, factory);
}

void SceneBehaviourEx::CancelTween(int uniqueId, bool callOnComplete) {
    engine::TweenEngine::cancel(uniqueId, callOnComplete);
}

InputSink* SceneBehaviourEx::FindSink(bool addWhenMissing) {
    // The typed pointer is used only while the weak reference is live, as it cannot tell by itself
    // that its component died.
    if (cachedSink_) return cachedSinkTyped_;
    engine::Component* asComponent = nullptr;
    InputSink* sink = nullptr;
    if (lookups.inputSink && gameObject()) sink = lookups.inputSink(gameObject(), addWhenMissing, asComponent);
    // A plain lookup leaves the cache alone; the adding one refills it, or clears it when no sink
    // came back.
    if (addWhenMissing) {
        cachedSink_ = engine::Ref<engine::Component>(sink ? asComponent : nullptr);
        cachedSinkTyped_ = sink;
    }
    return sink;
}

InputSink* SceneBehaviourEx::GetInputSink() { return FindSink(false); }
InputSink* SceneBehaviourEx::InputSinkSafe() { return FindSink(true); }

SceneLayer* SceneBehaviourEx::GetSceneLayer() {
    return lookups.sceneLayer && gameObject() ? lookups.sceneLayer(gameObject()) : nullptr;
}

::ViewController* SceneBehaviourEx::GetViewController() {
    return lookups.viewController && gameObject() ? lookups.viewController(gameObject()) : nullptr;
}

engine::AtlasSprite* SceneBehaviourEx::GetSprite() { return Extensions::Sprite(gameObject()); }
engine::TextMesh* SceneBehaviourEx::GetText() { return Extensions::Text(gameObject()); }
engine::ui::UIRoot* SceneBehaviourEx::GetUIRoot() { return Extensions::UIRoot(gameObject()); }
engine::ui::UIPanel* SceneBehaviourEx::GetUIPanel() { return Extensions::UIPanel(gameObject()); }
engine::ui::UIWidget* SceneBehaviourEx::GetUIWidget() { return Extensions::UIWidget(gameObject()); }
engine::ui::UISprite* SceneBehaviourEx::GetUISprite() { return Extensions::UISprite(gameObject()); }
engine::ui::UILabel* SceneBehaviourEx::GetUILabel() { return Extensions::UILabel(gameObject()); }

// The creation hook caches the sink through the virtual getter, so a subclass's own lookup counts.
void SceneBehaviourEx::OnCreate() {
    // Cleared first, otherwise FindSink could answer from the old cache instead of looking again.
    cachedSink_.Reset();
    cachedSinkTyped_ = nullptr;
    InputSink* sink = GetInputSink();
    if (!sink || !lookups.inputSink) return;
    // Held weakly through the object's own sink, which is what the lookup gives.
    engine::Component* asComponent = nullptr;
    if (lookups.inputSink(gameObject(), false, asComponent) != sink) return;
    cachedSink_ = engine::Ref<engine::Component>(asComponent);
    cachedSinkTyped_ = sink;
}

void SceneBehaviourEx::OnDestroyed() {
    cachedSink_.Reset();
    cachedSinkTyped_ = nullptr;
}

void DontDestroyLoader::Start() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (destroyOnLevelWasLoaded) LevelsManager::OnLevelLoaded.Add(this, &DontDestroyLoader::OnLevelLoaded);
}

void DontDestroyLoader::OnLevelLoaded() {
    // Unsubscribes before Destroy, so another load event cannot call this again.
    LevelsManager::OnLevelLoaded.Remove(this, &DontDestroyLoader::OnLevelLoaded);
    engine::GameObject::Destroy(gameObject());
}

void DontDestroyLoader::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // Covers destruction before any level load, when the event would otherwise still hold this
    // object; after OnLevelLoaded it is a repeat removal.
    LevelsManager::OnLevelLoaded.Remove(this, &DontDestroyLoader::OnLevelLoaded);
}

QM_COMPONENT(DontDestroyLoader, "DontDestroyLoader");

void DontDestroyLoader::Describe(engine::Schema<DontDestroyLoader>& s) {
    s.Field("destroyOnLevelWasLoaded", &DontDestroyLoader::destroyOnLevelWasLoaded);
}
