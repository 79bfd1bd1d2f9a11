#pragma once
#include <memory>

#include "core/startup/Settings.h"

// The one place that decides which settings class the product uses. The product's settings class lives in
// the top subsystem, which installs its factory; without one the framework's own settings are used.
class GameEntry {
public:
    static std::shared_ptr<Basalt::Settings> CreateGameSettings();
    static inline std::shared_ptr<Basalt::Settings> (*settingsFactory)() = nullptr;
};
