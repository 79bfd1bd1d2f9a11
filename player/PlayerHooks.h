#pragma once
// What the player code asks of the features built above it (tutorials, the backend, collections, gifts,
// ads settings, session statistics). Each feature installs its answers when its library is linked in;
// until then the defaults below answer: no backend, no tutorial stages, nothing collected.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/services/LocalNotifications.h"
#include "player/InventoryModel.h"

class GameController;
class IObserver;
class IQuestRuntime;
class ViewController;

// Days of play as the session statistics count them, for the quests' time gates.
struct PlayingDays {
    int absence = 0;
    int playing = 0;
    int sinceFirstStart = 0;
};

// A quest condition that holds a quest back until enough days have passed.
class ITimeGate {
public:
    virtual ~ITimeGate() = default;
    // 0: not used.
    virtual int DaysSinceFirstStart() const = 0;
    // True when every used requirement is met; the outputs are the required minus the current days.
    virtual bool GetDiffToComplete(const PlayingDays& days, int& daysAbsence, int& daysPlaying,
                                   int& daysSinceFirstStart) const = 0;
};

struct PlayerHooks {
    // ---- the quest runtime of the game controller (the quests library makes it)
    static inline std::function<std::shared_ptr<IQuestRuntime>(GameController&)> makeQuestRuntime;
    // The airship station's locker, the game controller's first observer (the town makes it); none without.
    static inline std::function<std::shared_ptr<IObserver>()> makeStationLocker;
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
    // The backend's login outcomes and player-id changes; null without the online library.
    static inline engine::Event<bool>* backendLoggedIn = nullptr;
    static inline engine::Event<std::string>* backendIdChanged = nullptr;
    static inline std::function<std::string()> backendPlayerId = [] { return std::string(); };
    static inline std::function<std::string()> backendDisplayName = [] { return std::string(); };
    // Asks the backend for a new display name; exactly one of the callbacks answers (the applied name, or
    // the error text).
    static inline std::function<void(const std::string& name, std::function<void(const std::string&)> onResult,
                                     std::function<void(const std::string&)> onError)>
        setBackendDisplayName;

    // ---- tutorial stages by name
    // Whether the stage is complete; nullopt when no such stage exists.
    static inline std::function<std::optional<bool>(const std::string& name)> tutorialStageComplete =
        [](const std::string&) { return std::optional<bool>(); };
    static inline std::function<void(const std::string& name, bool complete)> setTutorialStageComplete;
    static inline std::function<void(const std::string& name, const std::vector<std::string>& children)>
        appendTutorialChildren;
    // Whether a tutorial step is running now.
    static inline std::function<bool()> tutorialRunning = [] { return false; };
    // Raised with the stage's name each time a tutorial stage is completed.
    static inline engine::Event<const std::string&> TutorialCompleted;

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
    static inline std::function<std::shared_ptr<class GamePlayingStatsData>(class GameController*)> startGameStats;
    static inline std::function<void()> endGameStats;

    // ---- rewarded videos per day and whether a new day began
    static inline std::function<int()> maxVideoAdsPerDay = [] { return 0; };
    static inline std::function<int()> maxVideoAdsHODoubleRewardsPerDay = [] { return 0; };
    static inline std::function<bool()> needToShowDailyBonus = [] { return false; };
    static inline std::function<void()> clearDailyBonusFlag;
    // Game-clock milliseconds (local) of the very first start of the game; 0 when unknown.
    static inline std::function<std::int64_t()> firstStartupTime = [] { return std::int64_t(0); };

    // ---- a calendar day passed since the last session ended: the energy refills in full once
    static inline std::function<bool()> needToRestoreAllEnergy = [] { return false; };
    static inline std::function<void()> clearRestoreAllEnergyFlag;

    // ---- local notifications, sent through the push manager (none without the online library)
    static inline std::function<void(engine::services::NotificationChannel)> createNotificationChannel;
    // False when not sent (switched off in the game settings, or the id went out since the last cancel).
    static inline std::function<bool(engine::services::LocalNotification)> sendNotification;
    static inline std::function<void()> cancelAllNotifications;
    // Whether the push manager is initialised, and its push user id ("" before a registration).
    static inline std::function<bool()> pushInitialized = [] { return false; };
    static inline std::function<std::string()> pushUserId = [] { return std::string(); };
    // Raised with (registered, push user id) when the remote registration ends; null without the library.
    static inline engine::Event<bool, std::string>* pushRegistered = nullptr;

    // ---- the session statistics as the notifications read them
    // Game-clock milliseconds of the current session's start; 0 when none.
    static inline std::function<std::int64_t()> previousStartupTime = [] { return std::int64_t(0); };
    static inline std::function<PlayingDays()> playingDays = [] { return PlayingDays(); };
    static inline std::function<bool()> wasRated = [] { return false; };

    // ---- the quests' hidden time gates of real-money offers, in quest order
    static inline std::function<std::vector<std::shared_ptr<ITimeGate>>()> offerTimeGates = [] {
        return std::vector<std::shared_ptr<ITimeGate>>();
    };

    // ---- town timers: the miracles in group order as (production timer name, localised name), and the
    // summon timer name of a monster path ("" when the path is no monster)
    static inline std::function<std::vector<std::pair<std::string, std::string>>()> miracleProductionTimers = [] {
        return std::vector<std::pair<std::string, std::string>>();
    };
    static inline std::function<std::string(const std::string& npcPath)> monsterSummonTimerName =
        [](const std::string&) { return std::string(); };

    // ---- the daily tasks' most recent reset, game-clock milliseconds; 0 when there are no daily tasks
    static inline std::function<std::int64_t()> dailyTasksPrevResetTime = [] { return std::int64_t(0); };

    // ---- achievement counters by kind name ("LocationUnlocked")
    static inline std::function<void(const std::string& kind, int n)> addAchievementCounter;

    // ---- the congratulation window: the level-up picture (nullopt: the profile has no record; "": the record
    // names no usable file; else the file's full path) and the node names of the locations a level opens
    static inline std::function<std::optional<std::string>()> levelUpPicturePath = [] {
        return std::optional<std::string>();
    };
    static inline std::function<std::vector<std::string>(int level)> locationsOpenedAt = [](int) {
        return std::vector<std::string>();
    };
    // The level from which the rate-me prompt may show.
    static inline std::function<int()> rateMeStartLevel = [] { return 0; };

    // ---- the item information window offering "use" (the callback) for a shop line; the window shown, or null
    static inline std::function<ViewController*(std::shared_ptr<InventoryModel::Item> item,
                                                std::function<void(std::shared_ptr<ItemModel>)> use)>
        showItemInfoWithUse;
    // Whether the town map's depth view is loaded.
    static inline std::function<bool()> townMapLoaded = [] { return false; };

    // ---- the statistics record as the analytics read it: play time, and the public card's values between
    // "Level" and "Crystals" (key, text) in their order
    static inline std::function<float()> playTimeInMinutes = [] { return 0.f; };
    static inline std::function<std::vector<std::pair<std::string, std::string>>()> statisticsCard;
};
