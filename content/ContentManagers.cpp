// The content subsystem's core managers and the core object's clean-up steps that reach them
// (the localisation manager's live in LocalizationManager.cpp).
#include "AudioManager.h"
#include "DynamicResourcesManager.h"
#include "core/InstancesManager.h"
#include "platform/engine/ComponentRegistry.h"

::AudioManager* InstancesContainer::AudioManager() {
    if (!audioManager) audioManager = engine::Ref<engine::Component>(LoadFromTemplate<::AudioManager>("AudioManager"));
    return static_cast<::AudioManager*>(audioManager.Get());
}

void InstancesManager::CleanUpAudio() {
    if (auto* audio = AudioManager::Instance()) audio->CleanUp();
}
void InstancesManager::CleanUpDynamicResources(bool full) { DynamicResourcesManager::CleanUpInstance(full); }

QM_COMPONENT(AudioManager, "AudioManager");
