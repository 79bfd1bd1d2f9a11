#pragma once
// The pairs game's tuning, the static node "Settings.PairsSettings": one entry per level (pairs to find),
// the score of a found pair, the score bar's bonus seconds after it and the share of an item's area that a
// single item in front must cover to block it.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

namespace MiniGames::Pairs {

class PairsGameSettings : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.PairsSettings";

    struct LevelSettings {
        int PairsCount = 10;  // pairs to find to win
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::vector<LevelSettings> Settings;
    int scorePerPair = 0;
    float bonusTime = 0.f;        // seconds the multiplier bar takes to run down after a match
    float overlapPercent = 0.3f;  // fraction of an item's area

    int ScorePerPair() const { return scorePerPair; }
    float BonusTime() const { return bonusTime; }
    float OverlapPercent() const { return overlapPercent; }
    // The entry for the star count, clamped to the entries; the default (10 pairs) without any.
    LevelSettings LevelFor(int stars) const;
    // LevelFor the mounted location's mastery stars (0 without a location).
    LevelSettings CurrentLevelSettings() const;

    static void Describe(engine::Schema<PairsGameSettings>& s);
};

}  // namespace MiniGames::Pairs
