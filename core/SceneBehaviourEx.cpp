/*
 * Keeps tweens under an integer id held by the caller, where a negative id means no tween, and
 * lets an object outlive its scene until the next level-loaded notice. The loader subscribes in
 * its start step and unsubscribes on the notice or on its destruction.
 */
#include "SceneBehaviourEx.h"

#include <nlohmann/json.hpp>

#include "LevelsManager.h"
#include "platform/engine/ComponentRegistry.h"

void SceneBehaviourEx::StopTween(int& uniqueId, bool callOnComplete) {
    if (uniqueId < 0) return;
    CancelTween(uniqueId, callOnComplete);
    uniqueId = -1;
}

void SceneBehaviourEx::PlayTween(int& uniqueId, const std::function<int()>& factory) {
    // An empty factory leaves the id untouched, so StopAndPlayTween with one simply stops.
    if (factory) uniqueId = factory();
}

void SceneBehaviourEx::StopAndPlayTween(int& uniqueId, bool callOnComplete, const std::function<int()>& factory) {
    // The stop comes first: PlayTween overwrites the id, and the old tween could then no longer be
    // cancelled.
    StopTween(uniqueId, callOnComplete);
    PlayTween(uniqueId, factory);
}

// The getters and hooks that touch input sinks and scene layers are defined with those types
// (scene/SceneBehaviourExScene.cpp), which build on this library.

void DontDestroyLoader::Start() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (destroyOnLevelWasLoaded) LevelsManager::OnLevelLoaded.Add(this, &DontDestroyLoader::OnLevelLoaded);
}

void DontDestroyLoader::OnLevelLoaded() {
    LevelsManager::OnLevelLoaded.Remove(this, &DontDestroyLoader::OnLevelLoaded);
    engine::GameObject::Destroy(gameObject());
}

void DontDestroyLoader::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // Needed when the object is destroyed before any level notice; the event would otherwise keep
    // a pointer to a dead component.
    LevelsManager::OnLevelLoaded.Remove(this, &DontDestroyLoader::OnLevelLoaded);
}

QM_COMPONENT(DontDestroyLoader, "DontDestroyLoader");
