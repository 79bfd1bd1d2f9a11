#pragma once
// The saved play statistics (generic data "GamePlayingStatsData"): first start, start days, sessions and
// their mean length, retention, purchases, ads and quests. A session runs from the game controller's
// start or a resume to the next pause or quit. Times are game-clock milliseconds.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/serial/Serial.h"
#include "player/products/ProductsManager.h"

class GenericDataStorageModel;
class GameController;
class IQuestRecord;

class GamePlayingStatsData : public std::enable_shared_from_this<GamePlayingStatsData> {
public:
    static inline const std::string DataTypeName = "GamePlayingStatsData";

    std::int64_t PreviousStartupTime = 0;
    std::int64_t PreviousEndSessionTime = 0;
    std::int64_t FirstStartupTime = 0;
    int StartupDays = 0;
    int AbsenceDays = 0;
    bool WasRated = false;
    bool NeedToShowDailyBonus = false;
    bool NeedToRestoreAllEnergy = false;
    bool FirstStart = false;
    float Retention = 1.f;
    int StartupDaysForRetention = 0;
    std::int64_t FirstStartupTimeForRetention = 0;
    int QuestsDoneTotal = 0;
    float Revenue = 0.f;
    int NumPurchases = 0;
    int NumSessions = 0;
    float AverageSessionLength = 0.f;  // minutes
    int RewardedVideo = 0;
    int AllAds = 0;
    bool FBLogin = false;

    GamePlayingStatsData() = default;
    GamePlayingStatsData(const GamePlayingStatsData&) = delete;
    GamePlayingStatsData& operator=(const GamePlayingStatsData&) = delete;

    // The save's record, made when missing.
    static std::shared_ptr<GamePlayingStatsData> FromStorage(GenericDataStorageModel& storage);

    // Session start at the current game time. Subscribes the handlers below, each once however often it runs:
    // quests completed through `gc`, verified purchases, interstitial ads, the win window's rewarded video
    // and, until it has happened, the social login.
    void Init(GameController* gc);
    void OnSessionEnd();

    void OnQuestCompleted(std::shared_ptr<IQuestRecord> quest);
    // Adds the product's catalogue price to the revenue.
    void OnPurchaseCompleted(ProductsManager::Product product, std::string currency, std::string transactionId,
                             std::string receipt, std::string signature);
    void OnAdEnded(bool res);
    void OnRewardVideo();
    void OnFBLogin();

    float QuestsDoneMean() const {
        return StartupDaysForRetention ? float(QuestsDoneTotal) / StartupDaysForRetention : 0.f;
    }
    float MeanPurchase() const { return NumPurchases ? Revenue / NumPurchases : 0.f; }
    float MeanSessionsPerDay() const {
        return StartupDaysForRetention ? float(NumSessions) / StartupDaysForRetention : 0.f;
    }
    int InterstitialAds() const { return AllAds - RewardedVideo; }
    // Fractional, up to the current clock sample (not refreshed).
    float GetPlayTimeInMinutes() const;
    float GetMinutesSinceLastStart() const;
    float GetHoursSinceLastEnd() const;
    // Calendar days, the day of the start itself counting as 1.
    int GetDaysSinceFirstStart() const;
    int GetDaysSinceLastStart() const;

    static std::int64_t Day(std::int64_t ms) { return ms / 86400000; }

    static void Describe(engine::Schema<GamePlayingStatsData>& s);

private:
    void Unsubscribe(GameController* gc);
    engine::Connection questConn_{}, purchaseConn_{}, adConn_{}, videoConn_{}, loginConn_{};
};
