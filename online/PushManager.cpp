/*
 * Keeps the ids of the notifications sent and lets an id go out again only after a cancel. Init
 * swaps the list made with the object for the one from the save's generic data, so it has to run
 * before the first send if the ids are to be kept. The short send overloads end in the full one,
 * which checks, rounds, sends and records; the device side is left to AndroidLocalNotification.
 */
#include "online/PushManager.h"

#include <algorithm>
#include <cmath>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "online/platform/AndroidLocalNotification.h"
#include "platform/base/Log.h"

// The id list is stored as a bare vector with no class of its own around it, so the vector type
// itself is registered.
QM_SERIALIZABLE_TYPE(std::vector<std::int32_t>);

namespace {
bool LocalNotificationsAllowed() {
    // Without a container or settings the answer is no, so sending before the start-up has made
    // them is refused.
    auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
    return settings && settings->useLocalNotifications;
}
}  // namespace

bool PushManager::Init() {
    // A later call changes nothing, even when the first one found no game state: the list in use
    // then stays.
    if (initialized) return true;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (const auto storage = state ? state->GenericDataStorage() : nullptr) {
        using List = std::vector<std::int32_t>;
        const engine::serial::Any saved = storage->GetData(ScheduledNotificationsKey);
        // A missing entry is normal for a new save and stays quiet; only a value of another type
        // is logged.
        if (saved && !saved.Is<List>())
            engine::Debug::LogError("Generic data " + ScheduledNotificationsKey +
                                    " is not a list of ids; an empty one replaces it");
        scheduledNotifications =
            storage->GetSafeData<List>(ScheduledNotificationsKey, [] { return std::make_shared<List>(); });
    }
    initialized = true;
    return true;
}

std::int32_t PushManager::MaxID() const {
    // The search starts at 0, so the ids {-5, -2} give 0 and {4, 9, 2} give 9.
    std::int32_t max = 0;
    for (const auto id : *scheduledNotifications) max = std::max(max, id);
    return max;
}

void PushManager::CreateNotificationChannel(const std::string& id, const std::string& name,
                                            const std::string& description, std::int32_t importance, bool lights,
                                            Color lightColor, bool vibrate, const std::string& soundFile) {
    AndroidLocalNotification::CreateNotificationChannel(id, name, description, importance, lights, lightColor, vibrate,
                                                        soundFile);
}

void PushManager::CreateNotificationChannel(const engine::services::NotificationChannel& c) {
    CreateNotificationChannel(c.id, c.name, c.description, c.importance, c.lights, c.lightColor, c.vibrate, c.sound);
}

void PushManager::DeleteNotificationChannel(const std::string& id) {
    AndroidLocalNotification::DeleteNotificationChannel(id);
}

bool PushManager::SendNotification(std::int32_t id, const std::string& channel, float delay, const std::string& title,
                                   const std::string& message, Color bgColor, bool sound, const std::string& soundName,
                                   bool vibrate, bool lights, const std::string& bigIcon) {
    auto& ids = *scheduledNotifications;
    // A refused send does not record its id. A recorded id stays blocked even after its
    // notification was shown, because only CancelAllNotifications empties the list.
    if (!LocalNotificationsAllowed() || std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
    // The default rounding mode rounds halves to the even neighbour.
    const auto seconds = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(delay)));
    // A delay of 2.5 goes out as 2 seconds and 3.5 as 4. The plugin takes bigIcon before
    // soundName, the reverse of this method's order; both are strings, so a swap would still
    // compile.
    AndroidLocalNotification::SendNotification(id, channel, seconds, title, message, bgColor, sound, vibrate, lights,
                                               bigIcon, soundName);
    ids.push_back(id);
    return true;
}

bool PushManager::SendNotification(std::int32_t id, const std::string& channel, float delay, const std::string& title,
                                   const std::string& message) {
    return SendNotification(id, channel, delay, title, message, Green, false, "", true, true, "app_icon");
}

bool PushManager::SendNotification(std::int32_t id, const std::string& channel, float delay, const std::string& title,
                                   const std::string& message, const std::string& soundName) {
    return SendNotification(id, channel, delay, title, message, Green, true, soundName, true, true, "app_icon");
}

bool PushManager::SendNotification(const engine::services::LocalNotification& n) {
    return SendNotification(n.id, n.channel, static_cast<float>(n.delaySeconds), n.title, n.message, n.backgroundColor,
                            n.sound, n.soundName, n.vibrate, n.lights, n.bigIcon);
}

void PushManager::CancelAllNotifications() {
    for (const auto id : *scheduledNotifications) AndroidLocalNotification::CancelNotification(id);
    // The list is emptied in place; putting a new one behind the pointer would leave the list
    // taken in Init with its old ids.
    scheduledNotifications->clear();
    AndroidLocalNotification::CancelAll();
}
