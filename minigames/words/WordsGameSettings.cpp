/*
 * Chooses the level row for a play and declares the serialized form of the settings and the play
 * record. CurrentLevelSettings finds the star count and LevelFor turns it into a row, so a play
 * gets usable numbers even without a location or a table.
 */
#include "WordsGameSettings.h"

#include <algorithm>

#include "WordsGameInfo.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"

namespace MiniGames::Word {

WordsGameSettings::LevelSettings WordsGameSettings::LevelFor(int stars) const {
    if (Settings.empty()) {
        engine::Debug::LogError("Words: " + Path + " has no level rows; 3 words of 3 to 4 letters are played");
        // Returns the member defaults of LevelSettings; the message above spells out the same
        // numbers and has to change with them.
        return {};
    }
    const int last = static_cast<int>(Settings.size()) - 1;
    // With 4 rows, 6 stars give row 3 and -1 gives row 0. The empty table is handled first because
    // std::clamp needs a lower bound no greater than the upper.
    return Settings[static_cast<std::size_t>(std::clamp(stars, 0, last))];
}

WordsGameSettings::LevelSettings WordsGameSettings::CurrentLevelSettings() const {
    // IsExists is asked first, so Instance() is not called here without a controller.
    const bool mounted = UniversalController::IsExists() && UniversalController::Instance()->CurrentLocationModel();
    return LevelFor(mounted ? UniversalController::Instance()->GetCurrentSkillLevel().Stars : 0);
}

}  // namespace MiniGames::Word

QM_SERIALIZABLE(MiniGames::Word::WordsGameSettings::LevelSettings,
                "MiniGames.Word.WordsGameSettings+LevelSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Word::WordsGameSettings, "MiniGames.Word.WordsGameSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Word::WordsGameInfo, "MiniGames.Word.WordsGameInfo, Quillmere");

void MiniGames::Word::WordsGameSettings::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("WordsCount", &LevelSettings::WordsCount)
        .Field("MinLetters", &LevelSettings::MinLetters)
        .Field("MaxLetters", &LevelSettings::MaxLetters);
}

void MiniGames::Word::WordsGameSettings::Describe(engine::Schema<WordsGameSettings>& s) {
    s.Base<MiniGameSettings>()
        .Field("Settings", &WordsGameSettings::Settings)
        .Field("scorePerLetter", &WordsGameSettings::scorePerLetter)
        .Field("bonusTime", &WordsGameSettings::bonusTime)
        .Field("showHintTime", &WordsGameSettings::showHintTime);
}
