#pragma once
// The shop window (group "Shop", name "ShopWindow"); its kind key tells whether a shop window is open.
#include "gui/windows/IWindowStarter.h"

class ShopWindowStarter : public SimpleWindowStarter {
public:
    ShopWindowStarter() : SimpleWindowStarter("Shop", "ShopWindow") {}
};
