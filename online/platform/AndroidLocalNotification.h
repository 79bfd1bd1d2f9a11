#pragma once
// The local-notification plugin's calls, one static call of its manager class each (named by
// NativeSettings::notificationManagerClass). Delays cross in milliseconds, colours as 0xRRGGBB (alpha
// dropped), booleans as 1 and 0.
#include <cstdint>
#include <string>

#include "platform/services/LocalNotifications.h"

class AndroidLocalNotification {
public:
    using Color = engine::services::NotificationColor;

    static std::int32_t ToInt(Color c) { return (c.r & 0xFF) << 16 | (c.g & 0xFF) << 8 | (c.b & 0xFF); }

    // `delay` in whole seconds from now.
    static void SendNotification(std::int32_t id, const std::string& channel, std::int64_t delay,
                                 const std::string& title, const std::string& message, Color bgColor, bool sound,
                                 bool vibrate, bool lights, const std::string& bigIcon, const std::string& soundFile);
    // Repeats every `timeout` seconds after the first.
    static void SendRepeatingNotification(std::int32_t id, const std::string& channel, std::int64_t delay,
                                          std::int64_t timeout, const std::string& title, const std::string& message,
                                          Color bgColor, bool sound, bool vibrate, bool lights,
                                          const std::string& bigIcon, const std::string& soundFile);
    static void CancelNotification(std::int32_t id);
    static void CancelAll();
    static void CreateNotificationChannel(const std::string& id, const std::string& name,
                                          const std::string& description, std::int32_t importance, bool lights,
                                          Color lightColor, bool vibrate, const std::string& soundFile);
    static void OpenNotificationChannelSettings(const std::string& id);
    static void DeleteNotificationChannel(const std::string& id);
};
