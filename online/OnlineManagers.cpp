#include "PushManager.h"
#include "SocialManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/OptionsData.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerHooks.h"

// The online subsystem's core managers, its clean-up step and the options' notification switch, installed
// into the lower subsystems.
namespace {
const bool kOnlineManagersInstalled = [] {
    InstancesContainer::makers.socialManager = [](InstancesContainer& c) {
        auto* m = c.MakeOnObject<::SocialManager>("SocialManager");
        c.socialManager.Hold(m, m);
    };
    InstancesContainer::makers.pushManager = [](InstancesContainer& c) {
        auto* m = c.LoadFromTemplate<::PushManager>("PushManager");
        c.pushManager.Hold(m, m);
    };
    InstancesManager::hooks.cleanUpSocial = [] {
        // Asking goes through the getter, which makes the manager when it does not exist yet.
        auto* social = InstancesManager::SocialManager();
        if (social && social->initialized) social->CleanUp(true);
    };
    OptionsData::notificationSwitch = [](bool enabled) {
        auto* push = InstancesManager::PushManager();
        if (!push) return;
        if (enabled)
            push->UnBlockRemoteNotifications();
        else
            push->BlockRemoteNotifications();
    };
    // The player controller's notifications go out through the push manager.
    auto push = [] { return InstancesManager::Container() ? InstancesManager::PushManager() : nullptr; };
    PlayerHooks::createNotificationChannel = [push](engine::services::NotificationChannel channel) {
        if (auto* p = push()) p->CreateNotificationChannel(std::move(channel));
    };
    PlayerHooks::sendNotification = [push](engine::services::LocalNotification n) {
        auto* p = push();
        return p && p->SendNotification(std::move(n));
    };
    PlayerHooks::cancelAllNotifications = [push] {
        if (auto* p = push()) p->CancelAllNotifications();
    };
    PlayerHooks::pushInitialized = [push] {
        auto* p = push();
        return p && p->initialized;
    };
    PlayerHooks::pushRegistered = &::PushManager::OnRegistered;
    PlayerHooks::pushUserId = [push] {
        auto* p = push();
        return p ? p->GetPushUserID() : std::string();
    };
    return true;
}();
}  // namespace

QM_COMPONENT(SocialManager, "SocialManager");
QM_COMPONENT(PushManager, "PushManager");
