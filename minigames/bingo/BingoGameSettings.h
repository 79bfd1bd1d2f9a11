#pragma once
// The bingo game's tuning, the static node "Settings.BingoSettings": one level row per mastery star count
// (cards and seconds), the points and score-bar bonus of a marked cell, and the rhythm of the draw.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

namespace MiniGames::Bingo {

class BingoGameSettings : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.BingoSettings";

    struct LevelSettings {
        int CardsCount = 10;
        float Time = 120.f;  // seconds
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::vector<LevelSettings> Settings;
    int scorePerNumber = 10;
    float bonusTime = 5.f;          // seconds
    float winTime = 60.f;           // seconds of balls per card in one round of the draw
    float hintCooldownTime = 10.f;  // seconds
    float speedMultipler = 1.f;

    int ScorePerNumber() const { return scorePerNumber; }
    float BonusTime() const { return bonusTime; }
    float WinTime() const { return winTime; }
    float HintCooldownTime() const { return hintCooldownTime; }
    // Never 0 or less: the balls' waits divide by it.
    float SpeedMultipler() const { return speedMultipler > 0 ? speedMultipler : 1.f; }

    // The row for the star count, clamped to the rows there are; without rows the defaults (10 cards,
    // 120 s), logged. At least one card.
    LevelSettings LevelFor(int stars) const;
    // LevelFor the mounted location's mastery stars (0 when they cannot be read).
    LevelSettings CurrentLevelSettings() const;

    static void Describe(engine::Schema<BingoGameSettings>& s);
};

}  // namespace MiniGames::Bingo
