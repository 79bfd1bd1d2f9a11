#pragma once
// The device's local notifications: channels, and notifications due some seconds from now. The game reaches
// them through the static calls of a notification plugin's Java manager class (`Call`); this platform shows
// none: it keeps each plugin call as made, carries it out on the channels and the pending notifications with
// their due times so that tools and tests see what the game asked, logs each one scheduled and forgets
// cancelled ones.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::services {

struct NotificationColor {
    int r = 0, g = 0, b = 0, a = 255;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // passed on as given
    bool lights = true;
    NotificationColor lightColor{0, 0, 255, 255};
    bool vibrate = true;
    std::string sound;  // a sound file name ("bell1")
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::int64_t delaySeconds = 0;  // from the moment it is scheduled; may be negative (due already)
    std::string title;
    std::string message;
    NotificationColor backgroundColor{127, 127, 127, 255};
    bool sound = true;
    std::string soundName;
    bool vibrate = true;
    bool lights = true;
    std::string bigIcon;
    // UTC milliseconds since year 1 when it is due; set by Schedule.
    std::int64_t dueUtcMs = 0;
};

// One argument of a plugin call: a Java int, long or string.
using PluginArgument = std::variant<std::int32_t, std::int64_t, std::string>;
struct PluginCall {
    std::string className, method;
    std::vector<PluginArgument> arguments;
};

class LocalNotifications {
public:
    // A static call of the plugin's manager class. Known methods: "SetNotification" and
    // "SetRepeatingNotification" (delays in ms, booleans 1/0, colour 0xRRGGBB), "CancelNotification",
    // "CancelAll", "CreateNotificationChannel", "DeleteNotificationChannel", "OpenNotificationChannelSettings".
    // Arguments of the wrong number or type are logged with the method and the call does nothing more.
    static void Call(const std::string& className, const std::string& method, std::vector<PluginArgument> arguments);
    // Every plugin call since the last reset, in order.
    static std::vector<PluginCall> Calls();
    static void DeleteChannel(const std::string& id);
    // A channel with the same id is replaced.
    static void CreateChannel(NotificationChannel channel);
    // A pending notification with the same id is replaced.
    static void Schedule(LocalNotification notification);
    static void Cancel(int id);
    static void CancelAll();
    static std::vector<NotificationChannel> Channels();
    // Pending notifications, in the order scheduled.
    static std::vector<LocalNotification> Pending();
    // Forgets channels, notifications and calls (test isolation).
    static void Reset();
};

}  // namespace engine::services
