#pragma once
// The words game's tuning, the static node "Settings.WordsSettings": the rows to solve and their word
// lengths by star level, the points per letter of a solved word, the score bar's seconds per letter and the
// idle seconds before the hint.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

namespace MiniGames::Word {

class WordsGameSettings : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.WordsSettings";

    struct LevelSettings {
        int WordsCount = 3;
        int MinLetters = 3;  // inclusive
        int MaxLetters = 4;  // inclusive
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::vector<LevelSettings> Settings;
    int scorePerLetter = 0;
    float bonusTime = 0.f;     // seconds per letter
    float showHintTime = 8.f;  // idle seconds

    int ScorePerLetter() const { return scorePerLetter; }
    float BonusTime() const { return bonusTime; }
    float ShowHintTime() const { return showHintTime; }
    // The row for the star count, clamped to the rows; the defaults (logged) without any.
    LevelSettings LevelFor(int stars) const;
    // LevelFor the mounted location's mastery stars (0 without a location).
    LevelSettings CurrentLevelSettings() const;

    static void Describe(engine::Schema<WordsGameSettings>& s);
};

}  // namespace MiniGames::Word
