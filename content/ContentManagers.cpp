// The content subsystem's core managers and the core object's clean-up steps that reach them.
#include "AudioManager.h"
#include "DynamicResourcesManager.h"
#include "LocalizationManager.h"
#include "core/InstancesManager.h"
#include "platform/engine/ComponentRegistry.h"

void AudioManager::CleanUp() {}
void LocalizationManager::CleanUp() {}
void DynamicResourcesManager::CleanUp(bool full) {}

::AudioManager* InstancesContainer::AudioManager() {
    if (!audioManager) audioManager = engine::Ref<engine::Component>(LoadFromTemplate<::AudioManager>("AudioManager"));
    return static_cast<::AudioManager*>(audioManager.Get());
}

::LocalizationManager* InstancesContainer::LocalizationManager() {
    if (!localizationManager)
        localizationManager =
            engine::Ref<engine::Component>(LoadFromTemplate<::LocalizationManager>("LocalizationManager"));
    return static_cast<::LocalizationManager*>(localizationManager.Get());
}

void InstancesManager::CleanUpLocalization() { LocalizationManager::CleanUp(); }
void InstancesManager::CleanUpAudio() { AudioManager::CleanUp(); }
void InstancesManager::CleanUpDynamicResources(bool full) { DynamicResourcesManager::CleanUp(full); }

QM_COMPONENT(AudioManager, "AudioManager");
QM_COMPONENT(LocalizationManager, "LocalizationManager");
