#include "QuillmereGameSettings.h"

#include "InstancesManager.h"

void QuillmereGameSettings::OnCoreInit(bool fromMainScene, bool reInit) {
    reInit_ = reInit;
    if (fromMainScene) {
        // The base stage follows the core object's start step; a reloaded first scene re-arms it.
        InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::OnStart);
        InstancesManager::OnStart.Add(this, &QuillmereGameSettings::OnStart);
        return;
    }
    InstancesManager::BaseInit();
}

void QuillmereGameSettings::OnStart() {
    InstancesManager::OnStart.Remove(this, &QuillmereGameSettings::OnStart);
    InstancesManager::BaseInit();
}

void QuillmereGameSettings::OnBaseInit() {}
