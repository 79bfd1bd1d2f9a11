#pragma once
// The mahjong tuning. So far only the layout name that means "draw a layout from the master levels".
#include <string>

class MahjongSettingsModel {
public:
    static inline const std::string RandomLayoutName = "Random, using master levels";
};
