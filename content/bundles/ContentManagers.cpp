// The content subsystem's core managers and the core object's clean-up steps that reach them, installed
// into the core (the localisation manager's live in LocalizationManager.cpp).
#include "content/audio/AudioManager.h"
#include "content/bundles/DynamicResourcesManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace {
const bool kContentManagersInstalled = [] {
    InstancesContainer::makers.audioManager = [](InstancesContainer& c) {
        auto* m = c.LoadFromTemplate<::AudioManager>("AudioManager");
        c.audioManager.Hold(m, m);
    };
    InstancesManager::hooks.cleanUpAudio = [] {
        if (auto* audio = AudioManager::Instance()) audio->CleanUp();
    };
    InstancesManager::hooks.cleanUpDynamicResources = [](bool full) { DynamicResourcesManager::CleanUpInstance(full); };
    return true;
}();
}  // namespace

QM_COMPONENT(AudioManager, "AudioManager");
