#pragma once
// Creates, finds and closes windows.
#include "core/ICoreManager.h"

class WindowsManager : public ICoreManager {
public:
    bool Init() override { return true; }
};
