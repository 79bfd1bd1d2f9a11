#pragma once
// The service locator: keeps the settings object and the core managers and makes each on first use.
// Getters of managers that belong to later subsystems are defined beside those classes.
#include <memory>
#include <string>

#include "ICoreManager.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Basalt {
class Settings;
}
class PlayersManager;
class AudioManager;
class LocalizationManager;
class LevelsManager;
class InputManager;
class WindowsManager;
class SceneLayersManager;
class AchievementsManager;
class SocialManager;
class ProductsManager;
class AdsManager;
class PushManager;
class BatteryManager;

class InstancesContainer {
public:
    engine::Ref<engine::GameObject> instancesManager;

    Basalt::Settings* Settings();
    ::PlayersManager* PlayersManager();
    ::AudioManager* AudioManager();
    ::LocalizationManager* LocalizationManager();
    ::LevelsManager* LevelsManager();
    ::InputManager* InputManager();
    ::WindowsManager* WindowsManager();
    ::SceneLayersManager* SceneLayersManager();
    ::AchievementsManager* AchievementsManager();
    ::SocialManager* SocialManager();
    ::ProductsManager* ProductsManager();
    ::AdsManager* AdsManager();
    ::PushManager* PushManager();
    ::BatteryManager* BatteryManager();

    void CoreInit();
    void BaseInit();
    void FullInit();
    void LocalizationInit();
    // Destroys the players, audio, localisation, scene, input, social and products managers.
    void Reset();

    // Makes a core manager from its template "CoreManagers/<typeName>"; none when the template is missing.
    template <typename T>
    T* LoadFromTemplate(const std::string& typeName);
    // A scene-script manager on a new object of its own, parented under the core object.
    template <typename T>
    T* MakeOnObject(const std::string& objectName);

    // Storage: scene-script managers are held weakly (their objects may be destroyed), plain ones owned.
    std::shared_ptr<Basalt::Settings> settings;
    std::shared_ptr<::PlayersManager> playersManager;
    engine::Ref<engine::Component> audioManager;
    engine::Ref<engine::Component> localizationManager;
    engine::Ref<engine::Component> levelsManager;
    engine::Ref<engine::Component> inputManager;
    std::shared_ptr<::WindowsManager> windowsManager;
    std::shared_ptr<::SceneLayersManager> sceneLayersManager;
    std::shared_ptr<::AchievementsManager> achievementsManager;
    engine::Ref<engine::Component> socialManager;
    engine::Ref<engine::Component> productsManager;
    engine::Ref<engine::Component> adsManager;
    engine::Ref<engine::Component> pushManager;
    std::shared_ptr<::BatteryManager> batteryManager;
};

template <typename T>
T* InstancesContainer::LoadFromTemplate(const std::string& typeName) {
    auto tpl = engine::Resources::LoadTemplate("CoreManagers/" + typeName);
    if (!tpl) return nullptr;
    engine::Debug::Log("Loading " + typeName);
    const float started = engine::Time::realtimeSinceStartup();
    engine::GameObject* go =
        engine::Resources::Instantiate(*tpl, instancesManager ? instancesManager->transform() : nullptr);
    if (!go) return nullptr;
    T* component = go->GetComponent<T>();
    if (auto* manager = dynamic_cast<ICoreManager*>(component)) {
        std::string name = go->name();
        if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos, 7);
        go->SetName(name);
        manager->Init();
        engine::Debug::Log(go->name() + " was loaded. Loading time: " +
                           std::to_string(engine::Time::realtimeSinceStartup() - started) + " seconds.");
    }
    return component;
}

template <typename T>
T* InstancesContainer::MakeOnObject(const std::string& objectName) {
    auto* go = engine::GameObject::Create(objectName, instancesManager ? instancesManager->transform() : nullptr);
    T* component = go->AddComponent<T>();
    if (auto* manager = dynamic_cast<ICoreManager*>(component)) manager->Init();
    return component;
}
