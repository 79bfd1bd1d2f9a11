#pragma once
// Notifications to the player's device: the local ones the game schedules while it is away (through the
// local-notification plugin) and remote push, which this platform does not have: registration, the push user
// id and token, blocking and sending answer with nothing, so that their callers work unchanged. A
// notification goes out only when the game settings allow local notifications and no notification of its id
// went out since the last cancel; the ids sent are kept with the save ("PushManager.ScheduledNotifications").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"
#include "platform/services/LocalNotifications.h"

class PushManager : public SceneBehaviourEx, public ICoreManager {
public:
    using Color = engine::services::NotificationColor;
    static inline const std::string ScheduledNotificationsKey = "PushManager.ScheduledNotifications";
    static constexpr Color Green{0, 255, 0, 255};

    // Raised with (registered, push user id) when the remote registration ends; never on this platform.
    static inline engine::Event<bool, std::string> OnRegistered;
    // Data of an opened remote push; never raised on this platform.
    static inline engine::Event<std::map<std::string, std::string>> OnNotificationDataReceived;

    std::string appID;
    bool initialized = false;

    // Takes the saved id list from the game state when there is one (a list of the wrong shape is logged and
    // replaced by an empty one); always true.
    bool Init() override;
    bool Initialized() const { return initialized; }
    // The largest remembered id; 0 when none is positive.
    std::int32_t MaxID() const;

    void RegisterForNotifications() {}
    void BlockRemoteNotifications() {}
    void UnBlockRemoteNotifications() {}
    std::string GetPushUserID() const { return {}; }
    std::string GetPushToken() const { return {}; }
    // Does nothing and calls neither callback.
    void SendRemoteNotification(const std::string& channelID, const std::vector<std::string>& targetUserIDs,
                                const std::string& iconURL, const std::string& title, const std::string& text,
                                bool useBigPicture, bool useBackground, Color titleColor, Color textColor,
                                const std::function<void()>& onComplete, const std::function<void()>& onFail) {}

    void CreateNotificationChannel(const std::string& id, const std::string& name, const std::string& description,
                                   std::int32_t importance, bool lights, Color lightColor, bool vibrate,
                                   const std::string& soundFile);
    void CreateNotificationChannel(const engine::services::NotificationChannel& channel);
    void DeleteNotificationChannel(const std::string& id);

    // `delay` in seconds from now, rounded to whole seconds (halves to even). False when not sent: switched
    // off in the settings, or the id went out since the last cancel.
    bool SendNotification(std::int32_t id, const std::string& channel, float delay, const std::string& title,
                          const std::string& message, Color bgColor, bool sound, const std::string& soundName,
                          bool vibrate, bool lights, const std::string& bigIcon);
    // Green, silent, vibrating and lit, with the icon "app_icon".
    bool SendNotification(std::int32_t id, const std::string& channel, float delay, const std::string& title,
                          const std::string& message);
    // The same with the sound on.
    bool SendNotification(std::int32_t id, const std::string& channel, float delay, const std::string& title,
                          const std::string& message, const std::string& soundName);
    bool SendNotification(const engine::services::LocalNotification& n);
    // Cancels every remembered id in order, forgets them, then cancels everything pending.
    void CancelAllNotifications();
    const std::vector<std::int32_t>& ScheduledIds() const { return *scheduledNotifications; }

private:
    std::shared_ptr<std::vector<std::int32_t>> scheduledNotifications = std::make_shared<std::vector<std::int32_t>>();
};
