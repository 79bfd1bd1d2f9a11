#pragma once
// Achievements on the platform's game service.
#include <string>
#include <vector>

#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"

// The platform's game service: this build has none, so it never connects and has no user name.
class AchievementsManager : public ICoreManager {
public:
    // Loads the achievement id list.
    bool Init() override;
    const std::vector<std::string>& Ids() const { return ids_; }

    bool IsConnected() const { return connected_; }
    // The outcome of every connection attempt.
    engine::Event<bool> OnConnected;
    // "" while not connected.
    std::string GetUserName() const { return connected_ ? userName_ : std::string(); }

private:
    std::vector<std::string> ids_;
    bool connected_ = false;
    std::string userName_;
};
