#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"

namespace engine::services {
namespace {
std::mutex mutex;
std::vector<NotificationChannel> channels;
std::vector<LocalNotification> pending;
}  // namespace

void LocalNotifications::CreateChannel(NotificationChannel channel) {
    Debug::Log("Notification channel created: " + channel.id);
    std::lock_guard lock(mutex);
    auto same = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (same != channels.end())
        *same = std::move(channel);
    else
        channels.push_back(std::move(channel));
}

void LocalNotifications::Schedule(LocalNotification notification) {
    notification.dueUtcMs = DateTime::UtcNowMs() + notification.delaySeconds * 1000;
    Debug::Log("Notification scheduled: id " + std::to_string(notification.id) + " on \"" + notification.channel +
               "\" in " + std::to_string(notification.delaySeconds) + " s");
    std::lock_guard lock(mutex);
    std::erase_if(pending, [&](const auto& n) { return n.id == notification.id; });
    pending.push_back(std::move(notification));
}

void LocalNotifications::Cancel(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(pending, [&](const auto& n) { return n.id == id; });
}

void LocalNotifications::CancelAll() {
    std::lock_guard lock(mutex);
    pending.clear();
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    std::lock_guard lock(mutex);
    return channels;
}

std::vector<LocalNotification> LocalNotifications::Pending() {
    std::lock_guard lock(mutex);
    return pending;
}

void LocalNotifications::Reset() {
    std::lock_guard lock(mutex);
    channels.clear();
    pending.clear();
}

}  // namespace engine::services
