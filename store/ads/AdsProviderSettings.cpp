/*
 * Names the settings object on waking and keeps it through scene loads from Start.
 */
#include "AdsProviderSettings.h"

#include "platform/engine/objects/GameObject.h"

void AppLovinSettings::Awake() {
    if (auto* go = gameObject()) go->SetName("AppLovinSettings");
}

void AppLovinSettings::Start() {
    if (auto* go = gameObject()) engine::GameObject::DontDestroyOnLoad(go);
}
