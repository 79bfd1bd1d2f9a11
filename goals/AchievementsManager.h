#pragma once
// Achievements on the platform's game service.
#include <string>
#include <vector>

#include "core/ICoreManager.h"

class AchievementsManager : public ICoreManager {
public:
    // Loads the achievement id list.
    bool Init() override;
    const std::vector<std::string>& Ids() const { return ids_; }

private:
    std::vector<std::string> ids_;
};
