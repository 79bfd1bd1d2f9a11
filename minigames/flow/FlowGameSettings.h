#pragma once
// The flow game's tuning, the static node "Settings.FlowSettings": one level row per mastery star count
// (grid size and cables), the score of a completed cable and the score bar's bonus seconds after it.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

namespace MiniGames::Flow {

class FlowGameSettings : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.FlowSettings";
    // The largest grid a row may ask for; cells are 640 / n scene units wide.
    static constexpr int MaxTiles = 12;

    struct LevelSettings {
        int TilesX = 5;
        int TilesY = 5;
        int Flows = 5;
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::vector<LevelSettings> Settings;
    int scorePerMatch = 10;
    float bonusTime = 5.f;  // seconds

    int ScorePerMatch() const { return scorePerMatch; }
    float BonusTime() const { return bonusTime; }
    // The row for the star count, clamped to the rows there are; the defaults (5 x 5, 5 cables), logged,
    // without any. Sizes are kept within 3..MaxTiles.
    LevelSettings LevelFor(int stars) const;
    // LevelFor the mounted location's mastery stars (0 when they cannot be read).
    LevelSettings CurrentLevelSettings() const;
    // The first row (the tutorial's level).
    LevelSettings FirstLevelSettings() const { return LevelFor(0); }

    static void Describe(engine::Schema<FlowGameSettings>& s);
};

}  // namespace MiniGames::Flow
