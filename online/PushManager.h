#pragma once
// Notifications to the player's device: the local ones the game schedules while it is away (through the
// platform's local-notification service) and the remote registration, which this build does not have (the
// push user id stays empty). A notification goes out only when the game settings allow local notifications
// and no notification of its id went out since the last cancel.
#include <set>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"
#include "platform/services/LocalNotifications.h"

class PushManager : public SceneBehaviourEx, public ICoreManager {
public:
    // Raised with (registered, push user id) when the remote registration ends.
    static inline engine::Event<bool, std::string> OnRegistered;

    bool initialized = false;

    bool Init() override;
    void BlockRemoteNotifications() {}
    void UnBlockRemoteNotifications() {}
    std::string GetPushUserID() const { return userId_; }

    void CreateNotificationChannel(engine::services::NotificationChannel channel);
    // `delaySeconds` from now; false when not sent (switched off in the settings, or the id was taken).
    bool SendNotification(engine::services::LocalNotification notification);
    // Cancels every remembered id and everything pending, and forgets the ids.
    void CancelAllNotifications();
    const std::set<int>& ScheduledIds() const { return scheduled_; }

private:
    std::set<int> scheduled_;
    std::string userId_;
};
