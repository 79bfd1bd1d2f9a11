// The content subsystem's core managers and the core object's clean-up steps that reach them, installed
// into the core (the localisation manager's live in LocalizationManager.cpp).
#include "AudioManager.h"
#include "DynamicResourcesManager.h"
#include "core/InstancesManager.h"
#include "platform/engine/ComponentRegistry.h"

void AudioManager::CleanUp() {}
void DynamicResourcesManager::CleanUp(bool full) {}

namespace {
const bool kInstalled = [] {
    InstancesContainer::makers.audioManager = [](InstancesContainer& c) {
        auto* m = c.LoadFromTemplate<::AudioManager>("AudioManager");
        c.audioManager.Hold(m, m);
    };
    InstancesManager::hooks.cleanUpAudio = [] { AudioManager::CleanUp(); };
    InstancesManager::hooks.cleanUpDynamicResources = [](bool full) { DynamicResourcesManager::CleanUp(full); };
    return true;
}();
}  // namespace

QM_COMPONENT(AudioManager, "AudioManager");
