/*
 * Turns each C++ call into one static call of the Java manager class, with the arguments packed
 * into a single positional list. On the way Flag makes booleans into integers, seconds become
 * milliseconds and ToInt packs colours. The class keeps no state and hands back no result.
 */
#include "AndroidLocalNotification.h"

#include "online/platform/NativeSettings.h"

using engine::services::LocalNotifications;
using engine::services::PluginArgument;

namespace {
constexpr const char* kSmallIcon = "notify_icon_small";

std::int32_t Flag(bool b) { return b ? 1 : 0; }

// The class name is read at each call, so a replacement set in NativeSettings beforehand takes
// effect.
void Call(const std::string& method, std::vector<PluginArgument> args) {
    LocalNotifications::Call(NativeSettings::notificationManagerClass, method, std::move(args));
}
}  // namespace

void AndroidLocalNotification::SendNotification(std::int32_t id, const std::string& channel, std::int64_t delay,
                                                const std::string& title, const std::string& message, Color bgColor,
                                                bool sound, bool vibrate, bool lights, const std::string& bigIcon,
                                                const std::string& soundFile) {
    // The message fills two neighbouring places; dropping one would shift those after it, and the
    // compiler would not notice. The delay is multiplied in 64 bits: 30 days are 2,592,000 s, and
    // 2,592,000,000 ms no longer fit a 32-bit integer.
    Call("SetNotification",
         {id, channel, NativeSettings::activityClass, delay * 1000, title, message, message, Flag(sound), Flag(vibrate),
          Flag(lights), bigIcon, std::string(kSmallIcon), ToInt(bgColor), soundFile});
}

void AndroidLocalNotification::SendRepeatingNotification(std::int32_t id, const std::string& channel,
                                                         std::int64_t delay, std::int64_t timeout,
                                                         const std::string& title, const std::string& message,
                                                         Color bgColor, bool sound, bool vibrate, bool lights,
                                                         const std::string& bigIcon, const std::string& soundFile) {
    // The repeat interval comes after the two messages here, not beside the delay as in the C++
    // parameter list.
    Call("SetRepeatingNotification",
         {id, channel, NativeSettings::activityClass, delay * 1000, title, message, message, timeout * 1000,
          Flag(sound), Flag(vibrate), Flag(lights), bigIcon, std::string(kSmallIcon), ToInt(bgColor), soundFile});
}

void AndroidLocalNotification::CancelNotification(std::int32_t id) { Call("CancelNotification", {id}); }

void AndroidLocalNotification::CancelAll() { Call("CancelAll", {}); }

void AndroidLocalNotification::CreateNotificationChannel(const std::string& id, const std::string& name,
                                                         const std::string& description, std::int32_t importance,
                                                         bool lights, Color lightColor, bool vibrate,
                                                         const std::string& soundFile) {
    // A light colour of red 255, green 128, blue 0 crosses as 0xFF8000.
    Call("CreateNotificationChannel",
         {id, name, description, importance, Flag(lights), ToInt(lightColor), Flag(vibrate), soundFile});
}

void AndroidLocalNotification::OpenNotificationChannelSettings(const std::string& id) {
    Call("OpenNotificationChannelSettings", {id});
}

void AndroidLocalNotification::DeleteNotificationChannel(const std::string& id) {
    Call("DeleteNotificationChannel", {id});
}
