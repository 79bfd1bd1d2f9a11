/*
 * Draws mahjong layout names at random, from the entry for a star count or from the general pool,
 * and describes the settings' fields for serialization. A hook set during static initialisation
 * gives the location code the name that stands for a random layout.
 */
#include "MahjongSettingsModel.h"

#include <algorithm>

#include "core/text/Randomizer.h"
#include "ho/LocationHooks.h"
#include "platform/base/Log.h"

namespace {
[[maybe_unused]] const bool mahjongSettingsModelInstalled = [] {
    // The name is read when the hook is called, so installing it does not depend on the string
    // being initialised already.
    LocationHooks::mahjongRandomLayoutName = [] { return MahjongSettingsModel::RandomLayoutName; };
    return true;
}();
}  // namespace

std::string MahjongSettingsModel::GetRandomLayout() const { return Randomizer::GetRandomElement(possibleLayouts); }

std::string MahjongSettingsModel::LayoutForStars(int stars) const {
    if (!Levels.empty()) {
        // With 3 entries, -1 stars gives entry 0, 1 gives entry 1 and 5 gives entry 2. The check
        // for an empty list has to come first, because the upper bound would be -1 and std::clamp
        // needs its bounds in order.
        const int index = std::clamp(stars, 0, static_cast<int>(Levels.size()) - 1);
        const auto& layouts = Levels[static_cast<std::size_t>(index)].Layouts;
        if (!layouts.empty()) return Randomizer::GetRandomElement(layouts);
    }
    engine::Debug::LogWarning("Mahjong: no layouts for " + std::to_string(stars) +
                              " stars in Levels; one of possibleLayouts instead");
    return GetRandomLayout();
}

QM_SERIALIZABLE(MahjongSettingsModel::LevelSettings, "MahjongSettingsModel+LevelSettings, Quillmere");
QM_SERIALIZABLE(MahjongSettingsModel, "MahjongSettingsModel, Quillmere");

void MahjongSettingsModel::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("Layouts", &LevelSettings::Layouts);
}

void MahjongSettingsModel::Describe(engine::Schema<MahjongSettingsModel>& s) {
    s.Base<MiniGameSettings>()
        .Field("possibleLayouts", &MahjongSettingsModel::possibleLayouts)
        .Field("minLevelForMahjong", &MahjongSettingsModel::minLevelForMahjong)
        .Field("bonusGiven", &MahjongSettingsModel::bonusGiven)
        .Field("bonusTime", &MahjongSettingsModel::bonusTime)
        .Field("Levels", &MahjongSettingsModel::Levels);
}
