/*
 * Turns the level equation into experience thresholds and back, and adds up the energy cap from
 * increments per level. The threshold methods walk up from level 2, since each threshold is the
 * equation's value less the threshold before it. The energy methods rely on the increments being
 * sorted by level.
 */
#include "PlayerSettingsModel.h"

#include <algorithm>
#include <climits>

#include "platform/base/Log.h"

namespace {
// Far past any level the shipped equation reaches within 32-bit experience.
constexpr int kMaxLevel = 100000;

// Clamps instead of cutting off bits: 3000000000 becomes 2147483647.
int ToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

namespace {
void LogStall(int level, long long threshold) {
    engine::Debug::LogError(PlayerSettingsModel::Path + ": the level threshold stops rising at level " +
                            std::to_string(level) + " (" + std::to_string(threshold) + "); the levels end at level " +
                            std::to_string(level - 1));
}
}  // namespace

// T(1) = 0; T(L) = f(L) - T(L - 1), in 64 bits. Data whose thresholds stop rising ends the levels there.
int PlayerSettingsModel::GetXPForLevel(int level) const {
    // With the default coefficients the equation gives 140, 440 and 960 for levels 2 to 4, so the
    // thresholds are 140, 440 - 140 = 300 and 960 - 300 = 660.
    long long threshold = 0;
    for (int l = 2; l <= level; ++l) {
        const long long next = Equation(l) - threshold;
        // Either case returns the last good threshold, so every higher level gets the same total.
        // Only a stall is logged; passing the 32-bit range is not.
        if (next <= threshold || next > INT_MAX) {
            if (next <= threshold) LogStall(l, next);
            return ToInt(threshold);
        }
        threshold = next;
    }
    return ToInt(threshold);
}

// Does not subtract the previous threshold: by default level 3 gives 440 here but 300 in
// GetXPForLevel. Levels below 1 go through the equation too, so level 0 gives expLevelEquation_C.
int PlayerSettingsModel::GetXPForLevelSimple(int level) const { return level == 1 ? 0 : ToInt(Equation(level)); }

// By default 299 experience gives level 2, as 300 is the first threshold above it, and 300 gives
// level 3.
int PlayerSettingsModel::GetLevelForXP(int XP) const {
    // One less than the first L whose threshold exceeds XP; XP fits 32 bits, so the rise past the 32-bit
    // range ends the walk too.
    if (XP < 0) return 0;
    long long threshold = 0;
    for (int l = 2; l <= MaxLevel(); ++l) {
        const long long next = Equation(l) - threshold;
        // The threshold carried into each pass is never above XP, so a value above XP has also
        // risen and needs no stall check.
        if (next > XP) return l - 1;
        if (next <= threshold) {
            LogStall(l, next);
            return l - 1;
        }
        threshold = next;
    }
    return MaxLevel();
}

int PlayerSettingsModel::MaxExperience() const {
    long long threshold = 0;
    // Goes one level past the table, because the last experience of MaxLevel() is one less than
    // the next threshold. With maxLevel 3 that is 660 - 1 = 659. If the thresholds stall or leave
    // 32 bits on the way, INT_MAX stands for no limit.
    for (int l = 2; l <= MaxLevel() + 1; ++l) {
        const long long next = Equation(l) - threshold;
        if (next <= threshold || next > INT_MAX) return INT_MAX;
        threshold = next;
    }
    return ToInt(threshold - 1);
}

void PlayerSettingsModel::SortEnergyIncrements() {
    // Stable, so entries of equal level keep their data order and GetEnergyIncrement picks the
    // last of them.
    std::stable_sort(energyIncrementsByLevel.begin(), energyIncrementsByLevel.end(),
                     [](const EnergyIncrement& a, const EnergyIncrement& b) { return a.Level < b.Level; });
}

// Takes the last entry at or below the level, which needs ascending order. Levels before the first
// entry use the first entry's increment.
int PlayerSettingsModel::GetEnergyIncrement(int level) const {
    if (energyIncrementsByLevel.empty()) return 0;
    const EnergyIncrement* found = &energyIncrementsByLevel.front();
    for (const auto& e : energyIncrementsByLevel)
        if (e.Level <= level) found = &e;
    return found->Increment;
}

int PlayerSettingsModel::GetMaxEnergyForLevel(int level) {
    // Sorts on each call, which is why this method is not const. With increments 5 from level 1
    // and 2 from level 3, level 4 gives 5 + 5 + 2 + 2 = 14.
    SortEnergyIncrements();
    long long sum = 0;
    // The second bound keeps a huge level from running the loop for long; the sum stops growing
    // there.
    for (int l = 1; l <= level && l <= kMaxLevel; ++l) sum += GetEnergyIncrement(l);
    return ToInt(sum);
}

std::optional<PlayerSettingsModel::CurrencySetting> PlayerSettingsModel::GetInitialCurrency(
    const std::string& settingName) const {
    // The first entry with exactly this name wins, and the caller gets a copy.
    for (const auto& c : initialCurrency)
        if (c.Name == settingName) return c;
    return std::nullopt;
}

QM_SERIALIZABLE(PlayerSettingsModel, "PlayerSettingsModel, Quillmere");

void PlayerSettingsModel::CurrencySetting::Describe(engine::Schema<CurrencySetting>& s) {
    s.Field("Name", &CurrencySetting::Name)
        .Field("Coins", &CurrencySetting::Coins)
        .Field("Crystals", &CurrencySetting::Crystals);
}

void PlayerSettingsModel::EnergyIncrement::Describe(engine::Schema<EnergyIncrement>& s) {
    s.Field("Level", &EnergyIncrement::Level).Field("Increment", &EnergyIncrement::Increment);
}

void PlayerSettingsModel::FaceBookRewardItem::Describe(engine::Schema<FaceBookRewardItem>& s) {
    s.Field("friends", &FaceBookRewardItem::friends).Field("reward", &FaceBookRewardItem::reward);
}

// The described names are strings apart from the members, so renaming a member does not change
// them.
void PlayerSettingsModel::Describe(engine::Schema<PlayerSettingsModel>& s) {
    s.Base<DataNode>()
        .Field("initialCurrency", &PlayerSettingsModel::initialCurrency)
        .Field("expLevelEquation_A", &PlayerSettingsModel::expLevelEquation_A)
        .Field("expLevelEquation_B", &PlayerSettingsModel::expLevelEquation_B)
        .Field("expLevelEquation_C", &PlayerSettingsModel::expLevelEquation_C)
        .Field("maxLevel", &PlayerSettingsModel::maxLevel)
        .Field("energyRecoveryTime", &PlayerSettingsModel::energyRecoveryTime)
        .Field("energyIncrementsByLevel", &PlayerSettingsModel::energyIncrementsByLevel)
        .Field("levelCompleteRewardCoins", &PlayerSettingsModel::levelCompleteRewardCoins)
        .Field("levelCompleteRewardEnergy", &PlayerSettingsModel::levelCompleteRewardEnergy)
        .Field("levelCompleteRewardCrystalls", &PlayerSettingsModel::levelCompleteRewardCrystalls)
        .Field("faceBookRewardItems", &PlayerSettingsModel::faceBookRewardItems)
        .Field("firstFBLogReward", &PlayerSettingsModel::firstFBLogReward)
        .Field("airshipRewardMin", &PlayerSettingsModel::airshipRewardMin)
        .Field("airshipRewardMax", &PlayerSettingsModel::airshipRewardMax);
}
