#include "PushManager.h"
#include "SocialManager.h"
#include "core/InstancesManager.h"
#include "gui/OptionsData.h"
#include "platform/engine/ComponentRegistry.h"

::SocialManager* InstancesContainer::SocialManager() {
    if (!socialManager) socialManager = engine::Ref<engine::Component>(MakeOnObject<::SocialManager>("SocialManager"));
    return static_cast<::SocialManager*>(socialManager.Get());
}

::PushManager* InstancesContainer::PushManager() {
    if (!pushManager) pushManager = engine::Ref<engine::Component>(LoadFromTemplate<::PushManager>("PushManager"));
    return static_cast<::PushManager*>(pushManager.Get());
}

void InstancesManager::CleanUpSocial() {
    // Asking goes through the getter, which makes the manager when it does not exist yet.
    auto* social = SocialManager();
    if (social && social->initialized) social->CleanUp(true);
}

void OptionsData::ApplyNotificationSwitch(bool enabled) {
    auto* push = InstancesManager::PushManager();
    if (!push) return;
    if (enabled) push->UnBlockRemoteNotifications();
    else push->BlockRemoteNotifications();
}

QM_COMPONENT(SocialManager, "SocialManager");
QM_COMPONENT(PushManager, "PushManager");
