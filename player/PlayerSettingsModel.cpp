#include "PlayerSettingsModel.h"

#include <algorithm>
#include <climits>

#include "platform/base/Log.h"

namespace {
// Far past any level the shipped equation reaches within 32-bit experience; guards data whose thresholds
// stop growing.
constexpr int kMaxLevel = 100000;

int ToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

int PlayerSettingsModel::GetXPForLevel(int level) const {
    long long threshold = 0;
    for (int l = 2; l <= level && l <= kMaxLevel; ++l) threshold = Equation(l) - threshold;
    return ToInt(threshold);
}

int PlayerSettingsModel::GetXPForLevelSimple(int level) const { return level == 1 ? 0 : ToInt(Equation(level)); }

int PlayerSettingsModel::GetLevelForXP(int XP) const {
    // T(1) = 0; T(L) = f(L) - T(L - 1): the level is one less than the first L whose threshold exceeds XP.
    long long threshold = 0;
    if (threshold > XP) return 0;
    for (int l = 2; l <= kMaxLevel; ++l) {
        threshold = Equation(l) - threshold;
        if (threshold > XP) return l - 1;
    }
    engine::Debug::LogError("Settings.PlayerSettings: no level threshold above " + std::to_string(XP) +
                            "; the level equation does not grow");
    return kMaxLevel;
}

void PlayerSettingsModel::SortEnergyIncrements() {
    std::stable_sort(energyIncrementsByLevel.begin(), energyIncrementsByLevel.end(),
                     [](const EnergyIncrement& a, const EnergyIncrement& b) { return a.Level < b.Level; });
}

int PlayerSettingsModel::GetEnergyIncrement(int level) const {
    if (energyIncrementsByLevel.empty()) return 0;
    const EnergyIncrement* found = &energyIncrementsByLevel.front();
    for (const auto& e : energyIncrementsByLevel)
        if (e.Level <= level) found = &e;
    return found->Increment;
}

int PlayerSettingsModel::GetMaxEnergyForLevel(int level) {
    SortEnergyIncrements();
    long long sum = 0;
    for (int l = 1; l <= level && l <= kMaxLevel; ++l) sum += GetEnergyIncrement(l);
    return ToInt(sum);
}

std::optional<PlayerSettingsModel::CurrencySetting> PlayerSettingsModel::GetInitialCurrency(
    const std::string& settingName) const {
    for (const auto& c : initialCurrency)
        if (c.Name == settingName) return c;
    return std::nullopt;
}
