/*
 * Picks the level entry for a star count and names the tuning's types and fields for the
 * serializer.
 */
#include "PairsGameSettings.h"

#include <algorithm>

#include "PairsGameInfo.h"
#include "ho/launch/UniversalController.h"

namespace MiniGames::Pairs {

PairsGameSettings::LevelSettings PairsGameSettings::LevelFor(int stars) const {
    // Without this return last would be -1, and std::clamp is undefined when its upper bound lies
    // below the lower.
    if (Settings.empty()) return {};
    const int last = static_cast<int>(Settings.size()) - 1;
    // With three entries last is 2, so 5 stars take entry 2 and -1 takes entry 0.
    return Settings[static_cast<std::size_t>(std::clamp(stars, 0, last))];
}

PairsGameSettings::LevelSettings PairsGameSettings::CurrentLevelSettings() const {
    // No controller or no current location counts as 0 stars and so takes the first entry, if
    // there is one.
    const bool mounted = UniversalController::IsExists() && UniversalController::Instance()->CurrentLocationModel();
    return LevelFor(mounted ? UniversalController::Instance()->GetCurrentSkillLevel().Stars : 0);
}

}  // namespace MiniGames::Pairs

QM_SERIALIZABLE(MiniGames::Pairs::PairsGameSettings::LevelSettings,
                "MiniGames.Pairs.PairsGameSettings+LevelSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Pairs::PairsGameSettings, "MiniGames.Pairs.PairsGameSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Pairs::PairsGameInfo, "MiniGames.Pairs.PairsGameInfo, Quillmere");

void MiniGames::Pairs::PairsGameSettings::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("PairsCount", &LevelSettings::PairsCount);
}

void MiniGames::Pairs::PairsGameSettings::Describe(engine::Schema<PairsGameSettings>& s) {
    s.Base<MiniGameSettings>()
        .Field("Settings", &PairsGameSettings::Settings)
        .Field("scorePerPair", &PairsGameSettings::scorePerPair)
        .Field("bonusTime", &PairsGameSettings::bonusTime)
        .Field("overlapPercent", &PairsGameSettings::overlapPercent);
}
