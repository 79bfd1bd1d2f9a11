#pragma once
// Runs one play of a location from start to end, whatever the location plays: mounts the location (and the
// map sector showing it), keeps its play mode up to date, launches the game's level and ends the play by a
// win, a failure or leaving, with the rewards, statistics and saves that belong to the end. Also answers
// the mastery questions of the windows around a play.
//
// Index: ---- mount, ---- mastery, ---- reward slots, ---- launch and level handlers, ---- win, ---- failure
// and leaving, ---- simulated completion (in the source as well).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HOEndWindowData.h"
#include "LaunchHooks.h"
#include "core/startup/BaseLogicController.h"
#include "ho/HOSettingsModel.h"
#include "ho/LocationModel.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class BaseGame;
class GameSettingsModel;
class HOStatisticsData;
class IMiniGameController;
class SceneAndGUIModifier;
class ViewController;

class UniversalController : public LogicControllerSingleton<UniversalController> {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    // Counter achievement kinds of a play's end.
    static inline const std::string LocationCompleted = "LocationCompleted";
    static inline const std::string LocationCompletedSceneModifier = "LocationCompletedSceneModifier";
    static inline const std::string LocationCompletedGUIModifier = "LocationCompletedGUIModifier";
    static inline const std::string LocationFailed = "LocationFailed";
    static inline const std::string MapLevel = "Map";

    UniversalController();

    // ---- what is mounted
    const std::shared_ptr<LocationModel>& CurrentLocationModel() const { return currentLocationModel; }
    void SetCurrentLocationModel(std::shared_ptr<LocationModel> location) {
        currentLocationModel = std::move(location);
    }
    const std::optional<LocationSector>& CurrentSectorModel() const { return currentSectorModel; }
    // "" without a sector.
    std::string CurrentSectorName() const { return currentSectorModel ? currentSectorModel->Name : std::string(); }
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
    const std::shared_ptr<IMiniGameController>& MiniGameController() const { return miniGameController; }
    // Off when the player's modifiers grant endless time or the level has no time.
    bool IsTimeRemaining() const;

    engine::Vector3 SectorPosition;  // end-of-play drops start here
    engine::Ref<ViewController> CompleteWindow;
    ::GameType GameType = ::GameType::None;
    ::MiniGameType MiniGameType = ::MiniGameType::None;
    // The running play; the play sets it when it is created.
    std::shared_ptr<BaseGame> Game;

    // ---- mount
    void MountLocationModel(const std::shared_ptr<LocationModel>& location);
    // At the position of the sector object the town map shows, or zero without one.
    void MountLocationAndSectorModelByLocationModel(const std::shared_ptr<LocationModel>& location);
    void MountLocationAndSectorModelByLocationModel(const std::shared_ptr<LocationModel>& location,
                                                    engine::Vector3 position);
    void MountSectorModel(std::optional<LocationSector> sector, engine::Vector3 position);
    void UnMountModels();
    // The mode step after a completion: a new mode once the current one's life time is over.
    void InitLocation();
    // The mode adjusted for this play and this player.
    std::shared_ptr<SceneAndGUIModifier> GetSceneMode(const std::shared_ptr<SceneAndGUIModifier>& mode) const;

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
    // The location's energy times the player's price factor, rounded halves to even, at least 0.
    static int GetLocationEnergyCost(const std::shared_ptr<LocationModel>& location);
    std::vector<std::string> GetCurrentModesIcons() const;

    // ---- reward slots
    // The candidates that the quests have asked for, in list order.
    static std::vector<ItemPtr> GetPossibleSlots(const std::shared_ptr<::LocationData>& locationData);
    static std::vector<ItemPtr> GetPossibleRewards(const std::shared_ptr<LocationModel>& location);
    std::vector<ItemPtr> GetRewardSlots(int count);
    void FillUpRewardSlots();
    std::vector<ItemPtr> GetRewardSlotItems() const;
    void UseRewardSlots();
    std::vector<ItemPtr> CalcRewardSlotsProbs() const;

    // ---- playing
    // True when the level change was started.
    bool LaunchScene(bool tutorial);
    // The memory-card battle against a monster kind's node; `reload` ends the running play and reloads the
    // level. Refused (false, logged) while no memory-card game is built, leaving the running play as it is.
    bool LaunchBattle(const std::shared_ptr<DataNode>& monster, bool reload);
    // Disposes the current mini-game controller, when there is one.
    void DisposeMiniGameController();
    void CloseGameFromWin();
    void CloseGameFromFail();
    void ExitToMap(bool restoreEnergy);
    void CloseGame();
    // Completes the location without playing it; returns its slot rewards.
    std::vector<ItemPtr> SimulateGameComplete(const std::shared_ptr<LocationModel>& location, bool addResourcesRewards);

    HOCompleteWindowData FillUpCompleteWindow(int score);
    HOFailWindowData FillUpFailWindow() const;

protected:
    void InternalDispose() override;

private:
    int SlotsCount() const;
    bool EndBlocked() const;
    void SendLaunchEvent(const char* event) const;
    void WinAchievements() const;
    void SendCompleteEvent(const HOCompleteWindowData& data) const;
    void OnLevelLoaded();
    void OnLevelStartEnding();
    void OnEndWindowHidden(ViewController* window);
    void ShowEndWindow(ViewController* window);
    void Unhook();
    // What the mini-game's record counted; 0 without one.
    int MiniGameItemsCount() const;

    std::shared_ptr<LocationModel> currentLocationModel;
    std::optional<LocationSector> currentSectorModel;
    std::shared_ptr<IMiniGameController> miniGameController;
    std::shared_ptr<SceneAndGUIModifier> hoSceneAndGUIModifier;
    std::shared_ptr<HOSettingsModel> hoSettings;
    std::shared_ptr<GameSettingsModel> gameSettings;
    std::shared_ptr<HOStatisticsData> hoStatistics;
    std::weak_ptr<BaseGame> endedGame_;  // the game whose end already ran
    bool loadedHooked_ = false;
    bool endingHooked_ = false;
    engine::Connection windowHidden_{};
};
