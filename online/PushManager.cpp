#include "online/PushManager.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"

namespace {
bool LocalNotificationsAllowed() {
    auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
    return settings && settings->useLocalNotifications;
}
}  // namespace

bool PushManager::Init() {
    initialized = true;
    return true;
}

void PushManager::CreateNotificationChannel(engine::services::NotificationChannel channel) {
    engine::services::LocalNotifications::CreateChannel(std::move(channel));
}

bool PushManager::SendNotification(engine::services::LocalNotification notification) {
    if (!LocalNotificationsAllowed() || scheduled_.contains(notification.id)) return false;
    scheduled_.insert(notification.id);
    engine::services::LocalNotifications::Schedule(std::move(notification));
    return true;
}

void PushManager::CancelAllNotifications() {
    for (const int id : scheduled_) engine::services::LocalNotifications::Cancel(id);
    engine::services::LocalNotifications::CancelAll();
    scheduled_.clear();
}
