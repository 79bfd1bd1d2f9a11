/*
 * Picks a level's entry by star count and maps the settings to named fields for serialization.
 * CurrentLevelSettings finds the stars and LevelFor turns them into an entry. The entry is
 * returned by value, so a caller's copy stays as it was if the settings change later.
 */
#include "PuzzleGameSettings.h"

#include <algorithm>

#include "PuzzleGameInfo.h"
#include "ho/launch/UniversalController.h"

namespace MiniGames::Puzzle {

PuzzleGameSettings::LevelSettings PuzzleGameSettings::LevelFor(int stars) const {
    if (Settings.empty()) return {};
    const int last = static_cast<int>(Settings.size()) - 1;
    // Stars index the entries directly: with three entries, 0 stars gives the first, 2 the last,
    // and 5 is clamped to 2. Without the empty check above, last would be -1 and the clamp bounds
    // would be reversed.
    return Settings[static_cast<std::size_t>(std::clamp(stars, 0, last))];
}

PuzzleGameSettings::LevelSettings PuzzleGameSettings::CurrentLevelSettings() const {
    // The controller must exist before its location is asked for, and the skill level is read only
    // when both are there.
    const bool mounted = UniversalController::IsExists() && UniversalController::Instance()->CurrentLocationModel();
    return LevelFor(mounted ? UniversalController::Instance()->GetCurrentSkillLevel().Stars : 0);
}

}  // namespace MiniGames::Puzzle

QM_SERIALIZABLE(MiniGames::Puzzle::PuzzleGameSettings::LevelSettings::SpriteInfo,
                "MiniGames.Puzzle.PuzzleGameSettings+LevelSettings+SpriteInfo, Quillmere");
QM_SERIALIZABLE(MiniGames::Puzzle::PuzzleGameSettings::LevelSettings,
                "MiniGames.Puzzle.PuzzleGameSettings+LevelSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Puzzle::PuzzleGameSettings, "MiniGames.Puzzle.PuzzleGameSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Puzzle::PuzzleGameInfo, "MiniGames.Puzzle.PuzzleGameInfo, Quillmere");

void MiniGames::Puzzle::PuzzleGameSettings::LevelSettings::SpriteInfo::Describe(engine::Schema<SpriteInfo>& s) {
    s.Field("CollectionName", &SpriteInfo::CollectionName);
}

void MiniGames::Puzzle::PuzzleGameSettings::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("TilesX", &LevelSettings::TilesX)
        .Field("TilesY", &LevelSettings::TilesY)
        .Field("Sprites", &LevelSettings::Sprites);
}

void MiniGames::Puzzle::PuzzleGameSettings::Describe(engine::Schema<PuzzleGameSettings>& s) {
    s.Base<MiniGameSettings>()
        .Field("Settings", &PuzzleGameSettings::Settings)
        .Field("scorePerMatch", &PuzzleGameSettings::scorePerMatch)
        .Field("bonusTime", &PuzzleGameSettings::bonusTime);
}
