#pragma once
#include <memory>

#include "Settings.h"

// The one place that decides which settings class the product uses.
class GameEntry {
public:
    static std::shared_ptr<Basalt::Settings> CreateGameSettings();
};
