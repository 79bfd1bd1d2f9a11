#pragma once
// What the player code asks of the features built above it (tutorials, the backend, collections, gifts,
// ads settings, session statistics). Each feature installs its answers when its library is linked in;
// until then the defaults below answer: no backend, no tutorial stages, nothing collected.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/InventoryModel.h"

class GameController;
class IQuestRuntime;

struct PlayerHooks {
    // ---- the quest runtime of the game controller (the quests library makes it)
    static inline std::function<std::shared_ptr<IQuestRuntime>(GameController&)> makeQuestRuntime;
    // Whether this is the first start after an update (the storyline is then rebuilt).
    static inline std::function<bool()> firstStartAfterUpdate = [] { return false; };
    // The item entries every collection needs, for the quest-item history's flags.
    static inline std::function<std::vector<std::shared_ptr<InventoryModel::Item>>()> collectionsItemsNeeded = [] {
        return std::vector<std::shared_ptr<InventoryModel::Item>>();
    };
    // ---- the backend's user data: (key, value, public)
    static inline std::function<void(const std::string& key, const std::string& value, bool isPublic)> setUserData;

    // ---- backend (the leaderboard statistics of the profile)
    static inline std::function<bool()> backendLogged = [] { return false; };
    // One statistic update; only called while logged in.
    static inline std::function<void(const std::string& name, int value)> setUserStatistic;

    // ---- tutorial stages by name
    // Whether the stage is complete; nullopt when no such stage exists.
    static inline std::function<std::optional<bool>(const std::string& name)> tutorialStageComplete =
        [](const std::string&) { return std::optional<bool>(); };
    static inline std::function<void(const std::string& name, bool complete)> setTutorialStageComplete;
    static inline std::function<void(const std::string& name, const std::vector<std::string>& children)>
        appendTutorialChildren;

    // ---- statistics recounted after a leaderboard update
    // The sum of CollectCount over every collection.
    static inline std::function<int()> collectionsCompleted = [] { return 0; };
    // The sum of the mastery points of every location.
    static inline std::function<int()> locationsPoints = [] { return 0; };

    // The node name of the first collection that needs or rewards the item; "" when none does.
    static inline std::function<std::string(const std::string& itemName)> findCollectionContainingItem =
        [](const std::string&) { return std::string(); };

    // ---- services the controller makes sure exist at construction, and watchers it starts at Init
    static inline std::function<void()> ensureGiftsController;
    static inline std::function<void()> startCollectionsWatcher;
    static inline std::function<void()> startAchievementsWatcher;

    // ---- the profile's avatar pictures: a picture record whose file is missing, or no small picture
    static inline std::function<bool()> avatarsShouldBeUpdated = [] { return false; };

    // ---- the session statistics record the game controller holds (made, and a session started, by
    // startGameStats; ended by endGameStats)
    static inline std::function<std::shared_ptr<class GamePlayingStatsData>()> startGameStats;
    static inline std::function<void()> endGameStats;

    // ---- rewarded videos per day and whether a new day began
    static inline std::function<int()> maxVideoAdsPerDay = [] { return 0; };
    static inline std::function<int()> maxVideoAdsHODoubleRewardsPerDay = [] { return 0; };
    static inline std::function<bool()> needToShowDailyBonus = [] { return false; };
    static inline std::function<void()> clearDailyBonusFlag;

    // ---- a calendar day passed since the last session ended: the energy refills in full once
    static inline std::function<bool()> needToRestoreAllEnergy = [] { return false; };
    static inline std::function<void()> clearRestoreAllEnergyFlag;
};
