/*
 * Works out what a location needs, costs and pays by combining the node's own fields with its
 * attached records and two linked models. Overrides on the node win over the linked settings,
 * while rewards and the current time limit follow the launcher's current location level. Lookups
 * without a source answer 0 or null, so callers must expect both. Once a node is cloned and
 * linked, its records are pruned and repaired. A static initializer near the end installs lambdas
 * through which player and save code reach these records.
 */
#include "LocationModel.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "HOStatisticsData.h"
#include "core/state/CurrentGameState.h"
#include "gui/common/SaveCorrector.h"
#include "launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

// A value outside the enumerators, such as 8 cast from an integer, falls past the switch and reads
// as "None", so the result cannot tell it from a real None.
const char* MiniGameTypeName(MiniGameType type) {
    switch (type) {
        case MiniGameType::None:
            return "None";
        case MiniGameType::Mahjong:
            return "Mahjong";
        case MiniGameType::Words:
            return "Words";
        case MiniGameType::MemoryCards:
            return "MemoryCards";
        case MiniGameType::Pairs:
            return "Pairs";
        case MiniGameType::Bingo:
            return "Bingo";
        case MiniGameType::Puzzle:
            return "Puzzle";
        case MiniGameType::Flow:
            return "Flow";
    }
    return "None";
}

LocationModel::LocationModel()
    : settingsLink_(SimpleModelLinkCache::Create<HOSettingsModel>(HOSettingsModel::Path)),
      profileLink_(SimpleModelLinkCache::Create<PlayerInfoModel>(PlayerInfoModel::Path)) {}

// Reads the record without creating one. With neededLevel 7, a count of 1 or 2 gives 1, and 7
// returns once the count is back to 0.
int LocationModel::NeededLevel() const {
    const auto data = GetDynamicModelData<::LocationData>(::LocationData::DataTypeName);
    return data && data->IgnoreLevelRefCount > 0 ? 1 : neededLevel;
}

int LocationModel::NeededEnergyFor(float portion, int maxEnergy) {
    // Multiplied in single precision: 0.15 x 30 must be the tie 4.5 that rounds to 4.
    return engine::mathf::RoundToInt(portion * static_cast<float>(maxEnergy));
}

int LocationModel::NeededEnergy() const {
    const auto profile = Profile();
    return profile ? NeededEnergyFor(NeededEnergyPortion, profile->GetCurrentMaxEnergy()) : 0;
}

// The factory runs only when the record is missing, so calling this can add a record to the
// location. Code that must only look uses GetDynamicModelData instead.
std::shared_ptr<HOData> LocationModel::HOData() {
    return GetSafeDynamicModelData<::HOData>(::HOData::DataTypeName, [] { return std::make_shared<::HOData>(); });
}

std::shared_ptr<LocationData> LocationModel::LocationData() {
    return GetSafeDynamicModelData<::LocationData>(::LocationData::DataTypeName,
                                                   [] { return std::make_shared<::LocationData>(); });
}

// The result is a reference, so the ignored case needs a list that outlives the call; the static
// empty one serves every location.
const std::vector<LocationModel::HOItemSettings>& LocationModel::ItemsSettings() const {
    static const std::vector<HOItemSettings> none;
    return IgnoreHOItemsSettings ? none : itemsSettings;
}

std::shared_ptr<HOSettingsModel::HOModeConstructionSettings> LocationModel::GetModeConstructorSettings() const {
    const auto settings = Settings();
    if (ModeConstructor) {
        // Set again on each call, so the location's own weights follow the link's present model,
        // or null when there is none. The caller receives the shared object itself, not a copy.
        ModeConstructor->settingsModel = settings;
        return ModeConstructor;
    }
    return settings ? settings->ModeConstructorSettings : nullptr;
}

std::shared_ptr<HOSettingsModel::LocationLevelsSettings> LocationModel::GetLocationLevelsSettings() const {
    if (LocationLevels) return LocationLevels;
    const auto settings = Settings();
    return settings ? settings->LocLevels : nullptr;
}

// There is no fallback to a neighbouring level: with entries for levels 1 and 3, level 2 gives 0
// and counts as untimed.
float LocationModel::GetTimeForLevel(int level) const {
    const float* seconds = timeModeValues.Find(level);
    return seconds ? *seconds : 0.f;
}

float LocationModel::GetTimeForCurrentLevel() const {
    if (!UniversalController::IsExists()) return 0.f;
    const auto level = UniversalController::Instance()->GetCurrentLocationLevel();
    return level ? GetTimeForLevel(level->Level) : 0.f;
}

namespace {
// Looked up at each call, so a reward follows the modifiers of the moment; without a player
// controller or its modifiers the shared empty set answers.
const PlayerInfoModifiers& CurrentModifiers() {
    if (PlayerController::IsExists() && PlayerController::Instance()->Modifiers())
        return *PlayerController::Instance()->Modifiers();
    return PlayerInfoModifiers::empty();
}
}  // namespace

// The product is rounded once, after the factor is applied: 5 coins at factor 1.5 make 7.5 and pay
// 8, at factor 0.5 they make 2.5 and pay 2.
int LocationModel::CoinsReward() const {
    const auto level =
        UniversalController::IsExists() ? UniversalController::Instance()->GetCurrentLocationLevel() : std::nullopt;
    return level ? engine::mathf::RoundToInt(static_cast<float>(level->Coins) * CurrentModifiers().HOCoinsReward) : 0;
}

int LocationModel::XPReward() const {
    const auto level =
        UniversalController::IsExists() ? UniversalController::Instance()->GetCurrentLocationLevel() : std::nullopt;
    return level ? engine::mathf::RoundToInt(static_cast<float>(level->Experience) * CurrentModifiers().HOXPReward) : 0;
}

// A level without an entry gives group 0, the same answer as an entry that holds 0.
int LocationModel::GetHOGroupIndex(int level) const {
    const int* index = hoGroupIndexes.Find(level);
    return index ? *index : 0;
}

ModelLinks LocationModel::GetLinks() { return {settingsLink_, profileLink_}; }

// The clone shares the source's link objects in place of those its constructor obtained. The cast
// is needed because the base hands over a plain DataNode; a clone of another type keeps only the
// base's part.
void LocationModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    if (auto* c = dynamic_cast<LocationModel*>(&clone)) {
        c->settingsLink_ = settingsLink_;
        c->profileLink_ = profileLink_;
    }
}

void LocationModel::OnClonedModelCreated() {
    DataNode::OnClonedModelCreated();
    if (const auto data = GetDynamicModelData<::LocationData>(::LocationData::DataTypeName)) {
        // Pruning must come before the repair: it changes the number of candidates, and Repair
        // checks slots and display order against that number. Locations without a record are
        // skipped, not given one.
        if (data->RemoveUnresolved())
            engine::Debug::LogWarning("Location " + Name() + ": items whose definition is gone left its records");
        data->Repair(Name());
    }
    if (const auto data = GetDynamicModelData<::HOData>(::HOData::DataTypeName)) data->Repair(Name());
}

// ---- what the save corrections and the player's rating ask of the location records

namespace {
// The variable exists only for its initializer, which installs the hooks during static
// initialization; nothing reads its value.
[[maybe_unused]] const bool locationModelInstalled = [] {
    PlayerHooks::locationsOpenedAt = [](int level) {
        std::vector<std::string> names;
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        if (!state) return names;
        // Compares the effective level, so a location with neededLevel 7 and an active
        // level-ignore is listed for level 1 and not for 7.
        for (const auto& location : state->GetAllModelsInGroup<LocationModel>(LocationModel::GroupPath))
            if (location->NeededLevel() == level) names.push_back(location->Name());
        return names;
    };
    PlayerHooks::locationsPoints = [] {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        if (!state) return 0;
        // Summed in 64 bits and clamped at the end: two records of 2,000,000,000 points give
        // 2147483647 instead of overflowing int. Locations never given a record add nothing.
        long long sum = 0;
        for (const auto& location : state->GetAllModelsInGroup<LocationModel>(LocationModel::GroupPath))
            if (const auto data = location->GetDynamicModelData<::HOData>(::HOData::DataTypeName)) sum += data->Points;
        return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    };
    // Works on the save passed in, not on the current game state. Both checks throw before
    // anything is changed, so a failed reset leaves the record as it was.
    SaveCorrector::hoProgress.resetLocationProgress = [](CurrentGameState& save, const std::string& path) {
        const auto location = save.GetModel<LocationModel>(path);
        if (!location) throw std::runtime_error("no location \"" + path + "\"");
        // HOData() makes a missing record, so null here means the location has no attachment
        // storage.
        const auto data = location->HOData();
        if (!data) throw std::runtime_error("the location \"" + path + "\" has no hidden-object record");
        data->Points = 0;
        data->CurrentMode = nullptr;
    };
    SaveCorrector::hoProgress.removeCompletedHO = [](GenericDataStorageModel& generic, const std::string& path) {
        const auto stats = generic.GetData<HOStatisticsData>(HOStatisticsData::DataTypeName);
        if (!stats) throw std::runtime_error("the save has no readable \"" + HOStatisticsData::DataTypeName + "\"");
        stats->CompletedHO.erase(path);
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(LocationModel::HOItemSettings, "LocationModel+HOItemSettings, Quillmere");
QM_SERIALIZABLE(LocationModel, "LocationModel, Quillmere");

void LocationModel::HOItemSettings::Describe(engine::Schema<HOItemSettings>& s) {
    s.Field("Name", &HOItemSettings::Name)
        .Field("Variant", &HOItemSettings::Variant)
        .Field("RepeatCount", &HOItemSettings::RepeatCount)
        .Field("LocationPlayCount", &HOItemSettings::LocationPlayCount);
}

// The two links are not described: the constructor obtains them and InitClone hands them on.
void LocationModel::Describe(engine::Schema<LocationModel>& s) {
    s.Base<DataNode>()
        .Field("neededLevel", &LocationModel::neededLevel)
        .Field("NeededEnergyPortion", &LocationModel::NeededEnergyPortion)
        .Field("ModeConstructor", &LocationModel::ModeConstructor)
        .Field("LocationLevels", &LocationModel::LocationLevels)
        .Field("GameType", &LocationModel::GameType)
        .Field("MiniGameType", &LocationModel::MiniGameType)
        .Field("IgnoreHOItemsSettings", &LocationModel::IgnoreHOItemsSettings)
        .Field("itemsSettings", &LocationModel::itemsSettings)
        .Field("timeModeValues", &LocationModel::timeModeValues)
        .Field("hoGroupIndexes", &LocationModel::hoGroupIndexes);
}
