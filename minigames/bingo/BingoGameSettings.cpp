/*
 * Picks the level row for a play and describes the settings' fields to the serializer.
 * CurrentLevelSettings finds the star count and LevelFor turns it into a row, which
 * BingoGame::Build stores once for the whole play.
 */
#include "BingoGameSettings.h"

#include <algorithm>

#include "BingoGameInfo.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"

namespace MiniGames::Bingo {

BingoGameSettings::LevelSettings BingoGameSettings::LevelFor(int stars) const {
    if (Settings.empty()) {
        engine::Debug::LogError("Bingo: " + Path + " lists no levels; playing 10 cards in 120 s");
        return {};
    }
    const int last = static_cast<int>(Settings.size()) - 1;
    // With three rows, 5 stars take the last and -1 takes the first. The row is a copy, so lifting
    // a card count of 0 to 1 leaves the settings unchanged.
    LevelSettings row = Settings[static_cast<std::size_t>(std::clamp(stars, 0, last))];
    row.CardsCount = std::max(1, row.CardsCount);
    return row;
}

BingoGameSettings::LevelSettings BingoGameSettings::CurrentLevelSettings() const {
    // The skill level is asked for only with a location mounted; otherwise 0 stars select the
    // first row.
    const bool mounted = UniversalController::IsExists() && UniversalController::Instance()->CurrentLocationModel();
    return LevelFor(mounted ? UniversalController::Instance()->GetCurrentSkillLevel().Stars : 0);
}

}  // namespace MiniGames::Bingo

QM_SERIALIZABLE(MiniGames::Bingo::BingoGameSettings::LevelSettings,
                "MiniGames.Bingo.BingoGameSettings+LevelSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Bingo::BingoGameSettings, "MiniGames.Bingo.BingoGameSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Bingo::BingoGameInfo, "MiniGames.Bingo.BingoGameInfo, Quillmere");

void MiniGames::Bingo::BingoGameSettings::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("CardsCount", &LevelSettings::CardsCount).Field("Time", &LevelSettings::Time);
}

void MiniGames::Bingo::BingoGameSettings::Describe(engine::Schema<BingoGameSettings>& s) {
    // The strings are the schema's names, spelling included, and do not follow when a member is
    // renamed.
    s.Base<MiniGameSettings>()
        .Field("Settings", &BingoGameSettings::Settings)
        .Field("scorePerNumber", &BingoGameSettings::scorePerNumber)
        .Field("bonusTime", &BingoGameSettings::bonusTime)
        .Field("winTime", &BingoGameSettings::winTime)
        .Field("hintCooldownTime", &BingoGameSettings::hintCooldownTime)
        .Field("speedMultipler", &BingoGameSettings::speedMultipler);
}
