#pragma once
// The controller of one mini-game kind for one play: made when a location of the kind is mounted, it keeps
// the play's record, reads the kind's settings node once, holds the scene's activator once it wakes and
// takes the scene way "Map_To_" + the kind's name. TController is the concrete class itself, so that
// Instance() answers only while a controller of that class is the factory's current one.
#include <memory>
#include <optional>
#include <string>

#include "MiniGameControllerFactory.h"
#include "MiniGameSettings.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/launch/IMiniGameController.h"
#include "ho/launch/MiniGameInfo.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"

template <class TGame, class TInfo, class TSettings, class TActivator, class TController>
class MiniGameController : public IMiniGameController, public std::enable_shared_from_this<TController> {
public:
    static inline const std::string WayPrefix = "Map_To_";

    // ---- the launcher's interface
    std::shared_ptr<MiniGameInfo> BaseInfo() override { return Info(); }
    bool SetBaseInfo(std::shared_ptr<MiniGameInfo> value) override {
        auto typed = std::dynamic_pointer_cast<TInfo>(value);
        if (!typed) {
            engine::Debug::LogError(Name() + ": a play record of another mini-game kind is refused");
            return false;
        }
        SetInfo(std::move(typed));
        return true;
    }
    std::shared_ptr<MiniGameSettings> BaseSettings() override { return Settings(); }
    MiniGameActivatorBase* BaseActivator() override { return activator.Get(); }
    std::shared_ptr<LocationModel> Location() const override { return location; }
    void MountLocation(const std::shared_ptr<LocationModel>&) override {}
    bool LaunchScene() override {
        auto* levels = InstancesManager::LevelsManager();
        return levels && levels->GoByWay(WayPrefix + Name());
    }
    std::string GetSceneName() const override {
        auto* levels = InstancesManager::LevelsManager();
        const auto level = levels ? levels->GetLevelByWay(WayPrefix + Name()) : nullptr;
        return level ? level->GetName() : std::string();
    }
    void Init() override {
        info = std::make_shared<TInfo>();
        location = UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
    }

    // ---- the kind's own
    // Made when there is none.
    virtual std::shared_ptr<TInfo> Info() {
        if (!info) info = std::make_shared<TInfo>();
        return info;
    }
    virtual void SetInfo(std::shared_ptr<TInfo> value) { info = std::move(value); }
    virtual ::MiniGameType MiniGameType() const = 0;
    // The settings node's path; none: the kind has no node.
    virtual std::optional<std::string> SettingsPath() const { return std::nullopt; }

    // Read on first use and kept for the controller's life; null when the node is missing or of another class.
    std::shared_ptr<TSettings> Settings() {
        if (settingsRead_) return settings;
        settingsRead_ = true;
        const auto path = SettingsPath();
        if (!path) return settings;
        auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        settings = state ? state->GetModel<TSettings>(*path) : nullptr;
        return settings;
    }
    TActivator* Activator() const { return activator.Get(); }
    std::string Name() const { return MiniGameControllerFactory::Name(MiniGameType()); }

    // The current controller when it is of this class; null otherwise.
    static TController* Instance() { return dynamic_cast<TController*>(MiniGameControllerFactory::Current().get()); }

    // Called by the activator when its scene wakes. A scene entered with nothing mounted mounts the kind's
    // own location, and this controller stays the current one holding the activator.
    void InitGameActivator(TActivator* value) {
        activator = value;
        if (!UniversalController::Instance()->CurrentLocationModel()) {
            auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
            if (auto found = state ? state->GetModel<LocationModel>("Locations." + Name()) : nullptr) {
                MiniGameControllerFactory::MountKeepingCurrent(this->shared_from_this(), MiniGameType(), found);
                location = found;
            }
        }
    }

protected:
    std::shared_ptr<TInfo> info;
    std::shared_ptr<TSettings> settings;
    engine::Ref<TActivator> activator;
    std::shared_ptr<LocationModel> location;

private:
    bool settingsRead_ = false;
};
