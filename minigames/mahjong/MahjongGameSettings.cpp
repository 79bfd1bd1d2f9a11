/*
 * Fills in the settings of a default game, turning a layout index into a name from the fixed list.
 */
#include "MahjongGameSettings.h"

#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"

MahjongGameSettings::MahjongGameSettings(TimeControl t, int layoutIndex, int perMove, int perGame,
                                         std::string background)
    : time(t), timePerMove(perMove), timePerGame(perGame), backgroundName(std::move(background)) {
    // The list has nine names: 8 gives "Default", while 9 or -1 falls back to entry 0, "Canyon".
    const bool inside = layoutIndex >= 0 && layoutIndex < static_cast<int>(layouts.size());
    layout = layouts[inside ? static_cast<std::size_t>(layoutIndex) : 0];
}

MahjongGameSettings MahjongGameSettings::Default() {
    // Without a controller or a mounted location the background name stays empty.
    const auto location =
        UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
    return {TimeControl::NoTimeControl, 0, 30, 600, location ? location->Name() : std::string()};
}
