#include "HOController.h"

#include <algorithm>

#include "UniversalController.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOGameActivator.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"

HOController::HOController() : hoSettings(UniversalController::Instance()->HOSettings()) {}

void HOController::InternalDispose() { DropInstance(); }

std::shared_ptr<::LocationModel> HOController::LocationModel() const {
    return UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
}

std::shared_ptr<::HOData> HOController::HOCurrentData() const {
    const auto location = LocationModel();
    return location ? location->HOData() : nullptr;
}

int HOController::VisualObjectsCount() const {
    auto* hoa = HOGameActivator::Current();
    return hoa ? static_cast<int>(hoa->HOVisualObjects().size()) : -1;
}

int HOController::HowMuchObjectsArePlaying() {
    if (howMuchObjectsArePlaying >= 0) return howMuchObjectsArePlaying;
    auto* launcher = UniversalController::Instance();
    const auto& mode = launcher->HOSceneAndGUIModifier();
    const auto level = launcher->GetCurrentSkillLevel();
    int n = level.ItemsCount;
    if (mode && mode->Contains(SceneAndGUIModifier::GUIModifier::TextOneWord)) {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto oneWord = state ? state->GetModel<TextOneWordSettings>(TextOneWordSettings::Path) : nullptr;
        const auto* counts = oneWord ? &oneWord->ItemsCountForOneWordPerStarsNum : nullptr;
        if (counts && level.Stars >= 0 && level.Stars < static_cast<int>(counts->size())) {
            n = (*counts)[level.Stars];
        } else {
            engine::Debug::LogError("HOController: no one-word object count for " + std::to_string(level.Stars) +
                                    " stars; the skill level's count is used");
        }
    }
    if (const int visuals = VisualObjectsCount(); visuals >= 0) n = std::min(n, visuals);
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HOMorphGame) && n % 2 != 0) --n;
    howMuchObjectsArePlaying = n;
    return n;
}

int HOController::HowMuchObjectsAreActive() {
    const int n = HowMuchObjectsArePlaying();
    const auto& mode = UniversalController::Instance()->HOSceneAndGUIModifier();
    const int visuals = VisualObjectsCount();
    const int visualCap = visuals >= 0 ? visuals : n;
    if (mode && mode->Contains(SceneAndGUIModifier::GUIModifier::TextOneWord)) return 1;
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HODiffGame)) return n;
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HOMorphGame)) return std::min(2, visualCap);
    return std::min({4, n, visualCap});
}

int HOController::HowMuchUnActiveObjectsAreUsedInGame() const {
    const auto data = HOCurrentData();
    if (data && data->InActiveObjectsInScene != -1) return data->InActiveObjectsInScene;
    return hoSettings ? hoSettings->HowMuchUnActiveObjectsAreUsedInGame : 0;
}

float HOController::HowMuchObjectsUsedFromPrevGames() const {
    return hoSettings ? hoSettings->HowMuchObjectsUsedFromPrevGames : 0.f;
}

int HOController::GetHOCompletedCount() const {
    const auto location = LocationModel();
    const auto& stats = UniversalController::Instance()->HOStatistics();
    if (!location || !stats) return 0;
    return stats->GetHOCompletionCount(location->GetFullPath())->Total;
}

bool HOController::LaunchScene(bool tutorial) {
    if (!LocationModel()) {
        engine::Debug::LogWarning("CurrentLocationModel is null");
        return false;
    }
    auto* levels = InstancesManager::LevelsManager();
    return levels && levels->GoByWay(GetWayName(tutorial));
}

std::string HOController::GetLaunchSceneName() const {
    if (!LocationModel()) return {};
    auto* levels = InstancesManager::LevelsManager();
    const auto level = levels ? levels->GetLevelByWay(GetWayName(false)) : nullptr;
    return level ? level->GetName() : std::string();
}
