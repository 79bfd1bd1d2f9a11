#pragma once
// Runs one play of a location from start to end, whatever the location plays: mounts the location (and the
// map sector showing it), keeps its play mode up to date, launches the game's level and ends the play by a
// win, a failure or leaving, with the rewards, statistics and saves that belong to the end. Also answers
// the mastery questions of the windows around a play.
#include <memory>
#include <optional>
#include <string>

#include "core/startup/BaseLogicController.h"
#include "ho/HOSettingsModel.h"
#include "ho/LocationModel.h"

class BaseGame;
class GameSettingsModel;
class HOStatisticsData;
class SceneAndGUIModifier;

class UniversalController : public LogicControllerSingleton<UniversalController> {
public:
    UniversalController();

    // ---- what is mounted
    const std::shared_ptr<LocationModel>& CurrentLocationModel() const { return currentLocationModel; }
    void SetCurrentLocationModel(std::shared_ptr<LocationModel> location) {
        currentLocationModel = std::move(location);
    }
    // Null without a mounted location.
    std::shared_ptr<::LocationData> CurrentLocationData() const;
    const std::shared_ptr<SceneAndGUIModifier>& HOSceneAndGUIModifier() const { return hoSceneAndGUIModifier; }
    void SetHOSceneAndGUIModifier(std::shared_ptr<SceneAndGUIModifier> mode) {
        hoSceneAndGUIModifier = std::move(mode);
    }
    const std::shared_ptr<HOSettingsModel>& HOSettings() const { return hoSettings; }
    void SetHOSettings(std::shared_ptr<HOSettingsModel> settings) { hoSettings = std::move(settings); }
    const std::shared_ptr<GameSettingsModel>& GameSettings() const { return gameSettings; }
    const std::shared_ptr<HOStatisticsData>& HOStatistics() const { return hoStatistics; }
    // Off when the player's modifiers grant endless time or the level has no time.
    bool IsTimeRemaining() const;

    ::GameType GameType = ::GameType::None;
    ::MiniGameType MiniGameType = ::MiniGameType::None;
    // The running play; the play sets it when it is created.
    std::shared_ptr<BaseGame> Game;

    // ---- mastery of the mounted location
    HOSettingsModel::HOSkillLevel GetCurrentSkillLevel() const;
    std::optional<HOSettingsModel::LocationLevel> GetCurrentLocationLevel() const;
    const std::vector<HOSettingsModel::HOSkillLevel>& GetSkillLevels() const;
    HOSettingsModel::HOSkillLevel GetSkillLevel(int points) const;
    int GetCurrentSkillPoints() const;
    int GetHighSkillPoints() const { return GetHighSkillPoints(GetCurrentSkillPoints()); }
    int GetHighSkillPoints(int points) const;
    int GetLowSkillPoints() const { return GetLowSkillPoints(GetCurrentSkillPoints()); }
    int GetLowSkillPoints(int points) const;
    int GetShuffleCoinsNeeded() const;

protected:
    void InternalDispose() override;

private:
    std::shared_ptr<LocationModel> currentLocationModel;
    std::shared_ptr<SceneAndGUIModifier> hoSceneAndGUIModifier;
    std::shared_ptr<HOSettingsModel> hoSettings;
    std::shared_ptr<GameSettingsModel> gameSettings;
    std::shared_ptr<HOStatisticsData> hoStatistics;
};
