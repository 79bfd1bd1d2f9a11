#pragma once
// The mahjong tuning, the static node "Settings.MahjongSettingsModel": the layouts a random choice draws from,
// the level below which mahjong is not offered, the score bar's bonus per match, and per mastery star count
// the layouts a location that chooses by mastery draws from.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

class MahjongSettingsModel : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.MahjongSettingsModel";
    // The layout name that means "draw a layout from the master levels".
    static inline const std::string RandomLayoutName = "Random, using master levels";

    struct LevelSettings {
        std::vector<std::string> Layouts;
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::vector<std::string> possibleLayouts;
    int minLevelForMahjong = 0;
    int bonusGiven = 0;
    float bonusTime = 0;  // seconds
    std::vector<LevelSettings> Levels;

    MahjongSettingsModel() : MiniGameSettings("MahjongSettingsModel") {}

    // A uniformly random entry of possibleLayouts; empty when there is none.
    std::string GetRandomLayout() const;
    // A random layout of the Levels entry for `stars` (clamped to the entries); without Levels, or when that
    // entry lists none, GetRandomLayout. Empty when nothing is listed at all.
    std::string LayoutForStars(int stars) const;

    static void Describe(engine::Schema<MahjongSettingsModel>& s);
};
