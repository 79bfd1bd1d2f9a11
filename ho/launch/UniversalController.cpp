#include "UniversalController.h"

#include "core/startup/GameSettingsModel.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOStatisticsData.h"
#include "ho/game/BaseGame.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"

namespace {
const HOSettingsModel& FallbackSettings() {
    static const HOSettingsModel settings;
    return settings;
}
}  // namespace

UniversalController::UniversalController() {
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (!state) {
        engine::Debug::LogError("UniversalController: no game state; the launcher starts without settings");
        return;
    }
    hoSettings = state->GetModel<HOSettingsModel>(HOSettingsModel::Path);
    gameSettings = state->GetModel<GameSettingsModel>(GameSettingsModel::Path);
    if (auto storage = state->GenericDataStorage())
        hoStatistics = storage->GetSafeData<HOStatisticsData>(HOStatisticsData::DataTypeName,
                                                              [] { return std::make_shared<HOStatisticsData>(); });
}

void UniversalController::InternalDispose() { DropInstance(); }

std::shared_ptr<::LocationData> UniversalController::CurrentLocationData() const {
    return currentLocationModel ? currentLocationModel->LocationData() : nullptr;
}

bool UniversalController::IsTimeRemaining() const {
    const bool endless = PlayerController::IsExists() && PlayerController::Instance()->Modifiers() &&
                         PlayerController::Instance()->Modifiers()->EndlessTime;
    return !endless && currentLocationModel && currentLocationModel->GetTimeForCurrentLevel() > 0.f;
}

// ---- mastery

int UniversalController::GetCurrentSkillPoints() const {
    const auto data = currentLocationModel ? currentLocationModel->HOData() : nullptr;
    return data ? data->Points : 0;
}

HOSettingsModel::HOSkillLevel UniversalController::GetSkillLevel(int points) const {
    return (hoSettings ? *hoSettings : FallbackSettings()).GetCurrentSkillLevel(points);
}

HOSettingsModel::HOSkillLevel UniversalController::GetCurrentSkillLevel() const {
    return GetSkillLevel(GetCurrentSkillPoints());
}

std::optional<HOSettingsModel::LocationLevel> UniversalController::GetCurrentLocationLevel() const {
    const auto levels = currentLocationModel ? currentLocationModel->GetLocationLevelsSettings() : nullptr;
    if (!levels) return std::nullopt;
    return levels->GetCurrentLocationLevel(GetCurrentSkillLevel().Stars);
}

const std::vector<HOSettingsModel::HOSkillLevel>& UniversalController::GetSkillLevels() const {
    return (hoSettings ? *hoSettings : FallbackSettings()).SkillLevels;
}

int UniversalController::GetHighSkillPoints(int points) const {
    return (hoSettings ? *hoSettings : FallbackSettings()).GetHighSkillPoints(points);
}

int UniversalController::GetLowSkillPoints(int points) const {
    return (hoSettings ? *hoSettings : FallbackSettings()).GetLowSkillPoints(points);
}

int UniversalController::GetShuffleCoinsNeeded() const {
    return (hoSettings ? *hoSettings : FallbackSettings()).HowMuchShuffleCost;
}
