/*
 * Answers how many objects a hidden-object play uses and lists, and starts the level change into
 * its scene. A starting scene hands in its activator, which is stored and told to create the game;
 * the counts are worked out from the skill level, the launcher's mode and the activator's visual
 * objects. The total is cached until InitGameActivator or a direct reset drops it, so a count
 * asked for too early would stay. Launching needs a mounted location and goes by a named level
 * way.
 */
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
#include "platform/engine/scenes/Application.h"

// The settings are taken once here, so UniversalController must be there before this controller is
// built.
HOController::HOController() : hoSettings(UniversalController::Instance()->HOSettings()) {}

void HOController::InternalDispose() { DropInstance(); }

std::shared_ptr<::LocationModel> HOController::LocationModel() const {
    return UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
}

std::shared_ptr<::HOData> HOController::HOCurrentData() const {
    const auto location = LocationModel();
    return location ? location->HOData() : nullptr;
}

void HOController::SetHOActivator(HOGameActivator* activator) { hoGameActivator = activator; }

HOGameActivator* HOController::Activator() const {
    // A scene whose activator built its play without handing itself over still counts.
    if (auto* held = hoGameActivator.Get()) return held;
    return HOGameActivator::Current();
}

int HOController::VisualObjectsCount() const {
    auto* activator = Activator();
    // -1 tells a missing activator from a scene with no visual objects, which would cap the count
    // at 0.
    return activator ? static_cast<int>(activator->HOVisualObjects().size()) : -1;
}

int HOController::VisualObjectsLeft() const {
    auto* activator = Activator();
    return activator ? static_cast<int>(activator->HOVisualObjectsLive().size()) : 0;
}

void HOController::InitGameActivator(HOGameActivator* activator) {
    hoGameActivator = activator;
    // The new activator is stored and the old count dropped before CreateGame, so a count asked
    // for while the game is built is worked out from this scene.
    ResetHowMuchObjectsArePlaying();
    if (activator) activator->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
}

void HOController::InitGameActivatorAsTest(HOGameActivator* activator) {
    auto* launcher = UniversalController::Instance();
    const auto& current = launcher->HOSceneAndGUIModifier();
    // Copied before the location is mounted and set again afterwards, so the play is created in
    // this mode whatever mounting does to the launcher's.
    auto mode = current ? std::make_shared<SceneAndGUIModifier>(*current) : nullptr;
    std::string name;
    if (auto* levels = InstancesManager::LevelsManager())
        if (const auto level = levels->CurLevel()) name = level->GetName();
    if (name.empty())
        if (auto* app = engine::Application::Current(); app && app->activeScene()) name = app->activeScene()->name();
    // The location is looked up without the word: "TutorialAttic" becomes "Attic". 8 is the length
    // of "Tutorial".
    if (const auto pos = name.find("Tutorial"); pos != std::string::npos) name.erase(pos, 8);
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state ? state->GetModel<::LocationModel>(::LocationModel::GroupPath + "." + name) : nullptr;
    if (!location) {
        engine::Debug::LogError("HOController: no location Locations." + name + " for the scene opened directly");
    } else {
        launcher->MountLocationAndSectorModelByLocationModel(location);
        if (const auto data = location->LocationData())
            data->ContainingItems.push_back(std::make_shared<InventoryModel::Item>());
    }
    launcher->SetHOSceneAndGUIModifier(mode);
    InitGameActivator(activator);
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
        // Stars index the list directly from 0, so 5 entries would serve 0 to 4 stars; outside the
        // list the skill level's count stays.
        if (counts && level.Stars >= 0 && level.Stars < static_cast<int>(counts->size())) {
            n = (*counts)[level.Stars];
        } else {
            engine::Debug::LogError("HOController: no one-word object count for " + std::to_string(level.Stars) +
                                    " stars; the skill level's count is used");
        }
    }
    // Capped before the morph rule: 8 wanted with 7 visual objects gives 7, then 6. The other
    // order would leave 7, an odd count.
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
    // Tested first, so TextOneWord lists one object even together with HODiffGame or HOMorphGame.
    if (mode && mode->Contains(SceneAndGUIModifier::GUIModifier::TextOneWord)) return 1;
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HODiffGame)) return n;
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HOMorphGame)) return std::min(2, visualCap);
    // 12 playing with 15 visual objects lists 4; with only 3 playing it lists 3.
    return std::min({4, n, visualCap});
}

int HOController::HowMuchUnActiveObjectsAreUsedInGame() const {
    const auto data = HOCurrentData();
    // -1 in the location's data means it has no value of its own; 0 is a value and is kept.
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
    // Also false when there is no levels manager or GoByWay returns false.
    return levels && levels->GoByWay(GetWayName(tutorial));
}

std::string HOController::GetLaunchSceneName() const {
    if (!LocationModel()) return {};
    auto* levels = InstancesManager::LevelsManager();
    if (!levels) return {};
    auto level = levels->GetLevelByWay(GetWayName(false));
    // Asked outside the map (no current level), the way from the map names the level.
    if (const auto way = level ? nullptr : levels->GetWayGlobal(GetWayName(false)))
        level = levels->GetLevel(way->levelID);
    return level ? level->GetName() : std::string();
}
