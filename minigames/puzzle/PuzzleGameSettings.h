#pragma once
// The puzzle's tuning, the static node "Settings.PuzzleSettings": one entry per level (grid size and the
// pictures to draw from), the score of a piece put home and the score bar's bonus seconds after it.
#include <memory>
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

namespace MiniGames::Puzzle {

class PuzzleGameSettings : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.PuzzleSettings";

    struct LevelSettings {
        struct SpriteInfo {
            std::string CollectionName;  // asset name of a picture template
            static void Describe(engine::Schema<SpriteInfo>& s);
        };
        int TilesX = 4;
        int TilesY = 4;
        std::vector<SpriteInfo> Sprites;
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::vector<LevelSettings> Settings;
    int scorePerMatch = 10;
    float bonusTime = 5.f;  // seconds

    int ScorePerMatch() const { return scorePerMatch; }
    float BonusTime() const { return bonusTime; }
    // The entry for the star count, clamped to the entries; the defaults (4 x 4, no picture) without any.
    LevelSettings LevelFor(int stars) const;
    // LevelFor the mounted location's mastery stars (0 without a location).
    LevelSettings CurrentLevelSettings() const;

    static void Describe(engine::Schema<PuzzleGameSettings>& s);
};

}  // namespace MiniGames::Puzzle
