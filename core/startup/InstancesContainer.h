#pragma once
// The service locator: keeps the settings object and the core managers and makes each on first use.
// Managers of later subsystems are made by the makers those subsystems install.
#include <memory>
#include <set>
#include <string>

#include "core/startup/ICoreManager.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Time.h"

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

// Where the container keeps one manager: plain ones owned, scene-script ones held weakly through their
// component (their objects may be destroyed). It keeps the typed pointer beside the component, so that code
// that knows the manager's type only by name can hand it on.
template <class T>
class ManagerSlot {
public:
    T* Get() const { return owned_ ? owned_.get() : (object_ ? typed_ : nullptr); }
    explicit operator bool() const { return Get() != nullptr; }
    ManagerSlot& operator=(std::shared_ptr<T> owned) {
        Reset();
        owned_ = std::move(owned);
        return *this;
    }
    // A scene-script manager and itself as a component; none when either is missing.
    void Hold(T* manager, engine::Component* asComponent) {
        Reset();
        if (!manager || !asComponent) return;
        typed_ = manager;
        object_ = engine::Ref<engine::Component>(asComponent);
    }
    engine::Component* Component() const { return object_.Get(); }
    void Reset() {
        owned_.reset();
        object_.Reset();
        typed_ = nullptr;
    }

private:
    std::shared_ptr<T> owned_;
    engine::Ref<engine::Component> object_;
    T* typed_ = nullptr;
};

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

    // How the managers of later subsystems are made: each subsystem installs the makers of its own managers
    // (beside those classes) when its library is linked; a getter whose maker is missing gives none.
    struct Makers {
        void (*audioManager)(InstancesContainer&);
        void (*localizationManager)(InstancesContainer&);
        void (*inputManager)(InstancesContainer&);
        void (*windowsManager)(InstancesContainer&);
        void (*sceneLayersManager)(InstancesContainer&);
        void (*achievementsManager)(InstancesContainer&);
        void (*socialManager)(InstancesContainer&);
        void (*productsManager)(InstancesContainer&);
        void (*adsManager)(InstancesContainer&);
        void (*pushManager)(InstancesContainer&);
    };
    static inline Makers makers{};  // every maker empty until installed

    // Storage: scene-script managers are held weakly (their objects may be destroyed), plain ones owned.
    std::shared_ptr<Basalt::Settings> settings;
    std::shared_ptr<::PlayersManager> playersManager;
    ManagerSlot<::AudioManager> audioManager;
    ManagerSlot<::LocalizationManager> localizationManager;
    ManagerSlot<::LevelsManager> levelsManager;
    ManagerSlot<::InputManager> inputManager;
    ManagerSlot<::WindowsManager> windowsManager;
    ManagerSlot<::SceneLayersManager> sceneLayersManager;
    ManagerSlot<::AchievementsManager> achievementsManager;
    ManagerSlot<::SocialManager> socialManager;
    ManagerSlot<::ProductsManager> productsManager;
    ManagerSlot<::AdsManager> adsManager;
    ManagerSlot<::PushManager> pushManager;
    std::shared_ptr<::BatteryManager> batteryManager;

private:
    template <class T>
    T* Made(ManagerSlot<T>& slot, void (*maker)(InstancesContainer&)) {
        if (!slot && maker) maker(*this);
        return slot.Get();
    }
    // Templates found without their manager's component: asked for again, they make nothing.
    std::set<std::string> brokenTemplates_;
};

template <typename T>
T* InstancesContainer::LoadFromTemplate(const std::string& typeName) {
    if (brokenTemplates_.count(typeName)) return nullptr;
    auto tpl = engine::Resources::LoadTemplate("CoreManagers/" + typeName);
    if (!tpl) return nullptr;
    engine::Debug::Log("Loading " + typeName);
    const float started = engine::Time::realtimeSinceStartup();
    engine::GameObject* go =
        engine::Resources::Instantiate(*tpl, instancesManager ? instancesManager->transform() : nullptr);
    if (!go) return nullptr;
    T* component = go->GetComponent<T>();
    if (!component) {
        engine::Debug::LogError("CoreManagers/" + typeName + " has no " + typeName + " component");
        brokenTemplates_.insert(typeName);
        engine::GameObject::DestroyImmediate(go);
        return nullptr;
    }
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
    if (!go) return nullptr;  // no running application (logged by Create)
    T* component = go->AddComponent<T>();
    if (auto* manager = dynamic_cast<ICoreManager*>(component)) manager->Init();
    return component;
}
