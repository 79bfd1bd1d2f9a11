#pragma once
// Frame-rate profiles with a counted performance boost.
#include "ICoreManager.h"

class BatteryManager : public ICoreManager {
public:
    bool Init() override { return true; }
};
