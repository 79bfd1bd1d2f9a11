/*
 * Picks the level row for the player's stars, clamps its grid to the allowed sizes and declares
 * the tuning's fields to the schema.
 */
#include "FlowGameSettings.h"

#include <algorithm>

#include "FlowGameInfo.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"

namespace MiniGames::Flow {

FlowGameSettings::LevelSettings FlowGameSettings::LevelFor(int stars) const {
    if (Settings.empty()) {
        engine::Debug::LogError("Flow: " + Path + " lists no levels; playing 5 x 5 with 5 cables");
        return {};
    }
    const int last = static_cast<int>(Settings.size()) - 1;
    // With four rows, 6 stars give row 3 and -1 gives row 0. The row is a copy, so the clamping
    // below leaves the loaded settings alone. Flows is not limited here; the level generator does
    // that against the grid.
    LevelSettings row = Settings[static_cast<std::size_t>(std::clamp(stars, 0, last))];
    row.TilesX = std::clamp(row.TilesX, 3, MaxTiles);
    row.TilesY = std::clamp(row.TilesY, 3, MaxTiles);
    return row;
}

FlowGameSettings::LevelSettings FlowGameSettings::CurrentLevelSettings() const {
    // Stars are read only when the controller exists and has a location model; otherwise the first
    // row plays.
    const bool mounted = UniversalController::IsExists() && UniversalController::Instance()->CurrentLocationModel();
    return LevelFor(mounted ? UniversalController::Instance()->GetCurrentSkillLevel().Stars : 0);
}

}  // namespace MiniGames::Flow

QM_SERIALIZABLE(MiniGames::Flow::FlowGameSettings::LevelSettings,
                "MiniGames.Flow.FlowGameSettings+LevelSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Flow::FlowGameSettings, "MiniGames.Flow.FlowGameSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::Flow::FlowGameInfo, "MiniGames.Flow.FlowGameInfo, Quillmere");

void MiniGames::Flow::FlowGameSettings::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("TilesX", &LevelSettings::TilesX)
        .Field("TilesY", &LevelSettings::TilesY)
        .Field("Flows", &LevelSettings::Flows);
}

void MiniGames::Flow::FlowGameSettings::Describe(engine::Schema<FlowGameSettings>& s) {
    s.Base<MiniGameSettings>()
        .Field("Settings", &FlowGameSettings::Settings)
        .Field("scorePerMatch", &FlowGameSettings::scorePerMatch)
        .Field("bonusTime", &FlowGameSettings::bonusTime);
}
