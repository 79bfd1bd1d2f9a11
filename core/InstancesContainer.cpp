/*
 * Creates managers on first request and takes a group of them down again in Reset. The init stages
 * work by calling getters and dropping the results, so the order of the calls sets the order in
 * which managers not yet made are created.
 */
#include "InstancesContainer.h"

#include "BatteryManager.h"
#include "GameEntry.h"
#include "LevelsManager.h"
#include "PlayersManager.h"
#include "Settings.h"

Basalt::Settings* InstancesContainer::Settings() {
    // Reset leaves this object in place, so the settings outlive a teardown of the managers.
    if (!settings) settings = GameEntry::CreateGameSettings();
    return settings.get();
}

::PlayersManager* InstancesContainer::PlayersManager() {
    if (!playersManager) playersManager = std::make_shared<::PlayersManager>();
    return playersManager.get();
}

::LevelsManager* InstancesContainer::LevelsManager() {
    if (!levelsManager) {
        // A missing template gives null here, so the reference stays empty and the next request
        // tries again.
        auto* m = LoadFromTemplate<::LevelsManager>("LevelsManager");
        levelsManager = engine::Ref<engine::Component>(m);
        if (m) m->SyncCurLevel();
    }
    return static_cast<::LevelsManager*>(levelsManager.Get());
}

::BatteryManager* InstancesContainer::BatteryManager() {
    if (!batteryManager) {
        batteryManager = std::make_shared<::BatteryManager>();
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
    for (engine::Ref<engine::Component>* m :
         {&audioManager, &localizationManager, &levelsManager, &inputManager, &socialManager, &productsManager}) {
        // The references do not own their objects; clearing them alone would leave the managers
        // alive.
        if (*m) engine::GameObject::Destroy((*m)->gameObject());
        m->Reset();
    }
    engine::Resources::UnloadUnusedAssets();
}
