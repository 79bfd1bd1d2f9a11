// The saved play statistics: session-start and session-end bookkeeping on a stepped clock, and the handlers
// that count quests, purchases, ads, rewarded videos and the social login.
#include <gtest/gtest.h>

#include "core/timers/Timer.h"
#include "ho_ui/HOCompleteWindowViewController.h"
#include "online/GamePlayingStatsData.h"
#include "online/SocialManager.h"
#include "platform/engine/scenes/Time.h"
#include "player/PlayerTestSupport.h"
#include "store/ads/AdsManager.h"
#include "store/bank/QuickSDKProductShopModel.h"

namespace {

constexpr std::int64_t kMinute = 60000, kHour = 60 * kMinute, kDay = 24 * kHour;
// Local midnight of 2027-01-01 (the manual clock runs at UTC offset 0).
constexpr std::int64_t kDay0 = engine::kUnixEpochMs + 1798761600000LL;

// Steps a manual clock through sessions, so that the lengths and day changes are exact and no test
// waits for real time.
class GamePlayingStatsDataTest : public qmtest::PlayerWorld {
protected:
    // The clock and the frame's sample of it, which the getters read.
    void At(std::int64_t localMs) {
        // With a UTC offset of 0 the local time can be set as UTC. Without the timer update the
        // getters would still see the time of the previous step.
        static_cast<engine::ManualClock&>(app().clock()).SetUtcNowMs(localMs);
        Timer::OnTimersUpdate();
    }
    void StartAt(GamePlayingStatsData& s, std::int64_t localMs, GameController* gc = nullptr) {
        At(localMs);
        s.Init(gc);
    }
    void EndAt(GamePlayingStatsData& s, std::int64_t localMs) {
        At(localMs);
        s.OnSessionEnd();
    }
};

}  // namespace

// The first calendar day counts as day 1, not 0. The sessions last 10 and 20 minutes, which gives
// the average of 15.
TEST_F(GamePlayingStatsDataTest, TheFirstSession) {
    GamePlayingStatsData s;
    const std::int64_t start = kDay0 + 10 * kHour;
    StartAt(s, start);
    EXPECT_TRUE(s.FirstStart);
    EXPECT_EQ((std::pair{s.StartupDays, s.StartupDaysForRetention}), (std::pair{1, 1}));
    EXPECT_FLOAT_EQ(s.Retention, 7.f);
    EXPECT_EQ(s.NumSessions, 1);
    EXPECT_EQ(s.AbsenceDays, 0);
    EXPECT_FALSE(s.NeedToShowDailyBonus);
    EXPECT_FALSE(s.NeedToRestoreAllEnergy);
    EXPECT_EQ(s.PreviousEndSessionTime, start);
    EXPECT_EQ((std::pair{s.FirstStartupTime, s.FirstStartupTimeForRetention}), (std::pair{start, start}));
    EXPECT_EQ(s.GetDaysSinceFirstStart(), 1);
    EXPECT_EQ(s.MeanPurchase(), 0.f);

    EndAt(s, start + 10 * kMinute);
    StartAt(s, start + kHour);
    EXPECT_FALSE(s.FirstStart) << "only the very first session";
    EndAt(s, start + kHour + 20 * kMinute);
    EXPECT_FLOAT_EQ(s.AverageSessionLength, 15.f);
    // The second session began at 1:00 and ended at 1:20 after the first start, and the clock now
    // stands at 2:20. That gives 80 minutes since the last start, 1 hour since the last end, and a
    // play time of 140 minutes, which therefore includes the breaks between sessions.
    At(start + 2 * kHour + 20 * kMinute);
    EXPECT_FLOAT_EQ(s.GetMinutesSinceLastStart(), 80.f);
    EXPECT_FLOAT_EQ(s.GetHoursSinceLastEnd(), 1.f);
    EXPECT_FLOAT_EQ(s.GetPlayTimeInMinutes(), 140.f);
    // Three days on, both getters give 4 because the starting day is counted too.
    At(start + 3 * kDay);
    EXPECT_EQ((std::pair{s.GetDaysSinceFirstStart(), s.GetDaysSinceLastStart()}), (std::pair{4, 4}));
}

TEST_F(GamePlayingStatsDataTest, LaterStartsCountDaysAwayAndWhatIsDue) {
    struct Case {
        const char* name;
        std::int64_t firstStart, end, start;
        int absence, startupDays;
        bool bonus, restore;
        float retention;
    };
    // Absence goes by calendar date, not by elapsed time: from 23:59 to 0:01 is one day away.
    // StartupDays counts days with a start, so two days later it is 2 although three dates have
    // passed. The expected retention fits 7 times the dates since the first start, divided by
    // StartupDays: 7 * 3 / 2 = 10.5.
    for (const Case& c : {
             // A pending bonus survives a pause before its window: only the window clears it.
             Case{"later the same day", kDay0 + 9 * kHour, kDay0 + 10 * kHour, kDay0 + 15 * kHour, 0, 1, true, false,
                  7.f},
             Case{"two minutes over midnight", kDay0 + 23 * kHour, kDay0 + 23 * kHour + 59 * kMinute,
                  kDay0 + kDay + kMinute, 1, 2, true, true, 7.f},
             Case{"two days later", kDay0 + 9 * kHour, kDay0 + 10 * kHour, kDay0 + 2 * kDay + 9 * kHour, 2, 2, true,
                  true, 10.5f},
         }) {
        GamePlayingStatsData s;
        StartAt(s, c.firstStart);
        // Set by hand so that the same-day case shows that a new Init leaves the flag alone.
        s.NeedToShowDailyBonus = true;  // due from before, not yet shown
        EndAt(s, c.end);
        StartAt(s, c.start);
        EXPECT_EQ(s.AbsenceDays, c.absence) << c.name;
        EXPECT_EQ(s.StartupDays, c.startupDays) << c.name;
        EXPECT_EQ(s.NeedToShowDailyBonus, c.bonus) << c.name;
        EXPECT_EQ(s.NeedToRestoreAllEnergy, c.restore) << c.name;
        EXPECT_FLOAT_EQ(s.Retention, c.retention) << c.name;
        EXPECT_EQ(s.NumSessions, 2) << c.name;
        EXPECT_EQ(s.PreviousStartupTime, c.start) << c.name;
    }
}

TEST_F(GamePlayingStatsDataTest, HandlersSubscribeOnceAndCount) {
    auto* gc = GameController::Instance();
    const auto stats = gc->GameStats;
    ASSERT_TRUE(stats);
    // Takes the number of listeners on the five events in one list, so a single comparison covers
    // them all.
    const auto counts = [&] {
        return std::vector<std::size_t>{gc->OnQuestCompleted.Count(), ProductsManager::OnPurchaseVerified.Count(),
                                        AdsManager::OnInterstitialAdEnded.Count(),
                                        HOCompleteWindowViewController::OnRewardVideoEnded.Count(),
                                        SocialManager::OnLoginSuccessful.Count()};
    };
    const auto once = counts();
    // Init runs at every session start on the same object. If it added its handlers again, one
    // completed quest would be counted several times.
    stats->Init(gc);
    stats->Init(gc);
    EXPECT_EQ(counts(), once);

    gc->OnQuestCompleted.Raise(nullptr);
    auto item = std::make_shared<QuickSDKProductShopModel::QuickItem>();
    item->Price = 4.99f;
    ProductsManager::OnPurchaseVerified.Raise(std::make_shared<ProductsManager::ProductIdentity>(
                                                  "sku", "id", ProductsManager::ProductPurchaseType::Consumable, item),
                                              "CNY", "t1", "receipt", "signature");
    AdsManager::OnInterstitialAdEnded.Raise(true);
    // An advertisement that ended with false is not counted, and neither is a rewarded video, so
    // AllAds stays at 1 after these events.
    AdsManager::OnInterstitialAdEnded.Raise(false);
    HOCompleteWindowViewController::OnRewardVideoEnded.Raise();
    SocialManager::OnLoginSuccessful.Raise();
    EXPECT_EQ(stats->QuestsDoneTotal, 1);
    EXPECT_EQ(stats->NumPurchases, 1);
    EXPECT_FLOAT_EQ(stats->Revenue, 4.99f);
    EXPECT_FLOAT_EQ(stats->MeanPurchase(), 4.99f);
    EXPECT_EQ((std::pair{stats->AllAds, stats->RewardedVideo}), (std::pair{1, 1}));
    EXPECT_TRUE(stats->FBLogin);

    // Once logged in, later starts no longer listen for the login.
    const auto logins = SocialManager::OnLoginSuccessful.Count();
    stats->Init(gc);
    EXPECT_EQ(SocialManager::OnLoginSuccessful.Count(), logins);
}
