/*
 * Makes the settings and managers on first request and hands out the stored ones afterwards. The
 * init methods call getters just for that effect, so their order is the order of creation for
 * managers not yet made. Managers of other subsystems come from installed makers, which fill the
 * slot themselves; the getter then reads the slot back.
 */
#include "core/startup/InstancesContainer.h"

#include "core/startup/BatteryManager.h"
#include "core/startup/GameEntry.h"
#include "core/startup/LevelsManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/Settings.h"

Basalt::Settings* InstancesContainer::Settings() {
    if (!settings) settings = GameEntry::CreateGameSettings();
    return settings.get();
}

::PlayersManager* InstancesContainer::PlayersManager() {
    if (!playersManager) playersManager = std::make_shared<::PlayersManager>();
    return playersManager.get();
}

::LevelsManager* InstancesContainer::LevelsManager() {
    if (!levelsManager) {
        auto* m = LoadFromTemplate<::LevelsManager>("LevelsManager");
        // A null result leaves the slot empty, so the next call tries the template again unless it
        // was marked broken.
        levelsManager.Hold(m, m);
        // Runs after the slot is filled, so a request for the levels manager during the sync finds
        // this one instead of loading another.
        if (m) m->SyncCurLevel();
    }
    return levelsManager.Get();
}

::AudioManager* InstancesContainer::AudioManager() { return Made(audioManager, makers.audioManager); }
::LocalizationManager* InstancesContainer::LocalizationManager() {
    return Made(localizationManager, makers.localizationManager);
}
::InputManager* InstancesContainer::InputManager() { return Made(inputManager, makers.inputManager); }
::WindowsManager* InstancesContainer::WindowsManager() { return Made(windowsManager, makers.windowsManager); }
::SceneLayersManager* InstancesContainer::SceneLayersManager() {
    return Made(sceneLayersManager, makers.sceneLayersManager);
}
::AchievementsManager* InstancesContainer::AchievementsManager() {
    return Made(achievementsManager, makers.achievementsManager);
}
::SocialManager* InstancesContainer::SocialManager() { return Made(socialManager, makers.socialManager); }
::ProductsManager* InstancesContainer::ProductsManager() { return Made(productsManager, makers.productsManager); }
::AdsManager* InstancesContainer::AdsManager() { return Made(adsManager, makers.adsManager); }
::PushManager* InstancesContainer::PushManager() { return Made(pushManager, makers.pushManager); }

::BatteryManager* InstancesContainer::BatteryManager() {
    if (!batteryManager) {
        batteryManager = std::make_shared<::BatteryManager>();
        // Init reads the settings through InstancesManager, as no settings object was passed in.
        batteryManager->Init();
    }
    return batteryManager.get();
}

void InstancesContainer::CoreInit() {
    InputManager();
    SceneLayersManager();
    WindowsManager();
}

void InstancesContainer::BaseInit() {
    AudioManager();
    LevelsManager();
}

void InstancesContainer::FullInit() {
    AchievementsManager();
    SocialManager();
    ProductsManager();
    AdsManager();
    PushManager();
}

void InstancesContainer::LocalizationInit() { LocalizationManager(); }

void InstancesContainer::Reset() {
    playersManager.reset();
    auto destroy = [](auto& slot) {
        // Component is null for an empty slot, an owned manager or one whose object is already
        // gone. Otherwise the whole game object goes, not just the script.
        if (auto* c = slot.Component()) engine::GameObject::Destroy(c->gameObject());
        slot.Reset();
    };
    destroy(audioManager);
    destroy(localizationManager);
    destroy(levelsManager);
    destroy(inputManager);
    destroy(socialManager);
    destroy(productsManager);
    // Comes last, once the managers' objects have been given up for destruction and their slots
    // cleared.
    engine::Resources::UnloadUnusedAssets();
}
