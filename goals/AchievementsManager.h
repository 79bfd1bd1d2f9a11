#pragma once
// Achievements on the platform's game service, and the service's sign-in (engine::services::GameService).
#include <string>
#include <vector>

#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"

class AchievementsManager : public ICoreManager {
public:
    // Loads the achievement id list.
    bool Init() override;
    const std::vector<std::string>& Ids() const { return ids_; }

    bool IsConnected() const;
    bool IsConnecting() const;
    // Signs in to the game service unless an attempt runs; OnConnected tells the outcome.
    void Connect(bool reportAchievements);
    void Disconnect();
    // The outcome of every connection attempt.
    static inline engine::Event<bool> OnConnected;
    // The signed-in platform player's id; "" while not connected.
    std::string LocalPlayerId() const;
    // "" while not connected.
    std::string GetUserName() const { return IsConnected() ? userName_ : std::string(); }

private:
    std::vector<std::string> ids_;
    std::string userName_;
};
