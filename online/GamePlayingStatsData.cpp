/*
 * Keeps the saved play statistics and offers them to the player code through PlayerHooks. The
 * start hook takes the record from the controller or from the save and runs Init, which counts the
 * day and the session and then subscribes the handlers that count quests, purchases, ads and the
 * social login. The end hook folds the session's minutes into the mean length, using the start
 * time and session number Init stored, so it relies on a start before it. The remaining hooks work
 * on the running controller's record and fall back to default values when there is none.
 */
#include "GamePlayingStatsData.h"

#include <cstdio>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/timers/Timer.h"
#include "ho_ui/HOCompleteWindowViewController.h"
#include "online/SocialManager.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"
#include "store/ads/AdsManager.h"
#include "store/bank/QuickSDKProductShopModel.h"

// The strings are the names the values are stored under, so changing one would cut the field off
// from saves already written. The event connections are left out because they mean something only
// in the running process.
void GamePlayingStatsData::Describe(engine::Schema<GamePlayingStatsData>& s) {
    using G = GamePlayingStatsData;
    s.Field("PreviousStartupTime", &G::PreviousStartupTime)
        .Field("PreviousEndSessionTime", &G::PreviousEndSessionTime)
        .Field("FirstStartupTime", &G::FirstStartupTime)
        .Field("StartupDays", &G::StartupDays)
        .Field("AbsenceDays", &G::AbsenceDays)
        .Field("WasRated", &G::WasRated)
        .Field("NeedToShowDailyBonus", &G::NeedToShowDailyBonus)
        .Field("NeedToRestoreAllEnergy", &G::NeedToRestoreAllEnergy)
        .Field("FirstStart", &G::FirstStart)
        .Field("Retention", &G::Retention)
        .Field("StartupDaysForRetention", &G::StartupDaysForRetention)
        .Field("FirstStartupTimeForRetention", &G::FirstStartupTimeForRetention)
        .Field("QuestsDoneTotal", &G::QuestsDoneTotal)
        .Field("Revenue", &G::Revenue)
        .Field("NumPurchases", &G::NumPurchases)
        .Field("NumSessions", &G::NumSessions)
        .Field("AverageSessionLength", &G::AverageSessionLength)
        .Field("RewardedVideo", &G::RewardedVideo)
        .Field("AllAds", &G::AllAds)
        .Field("FBLogin", &G::FBLogin);
}

// Init runs this before it subscribes again, so a resume does not make one quest or purchase count
// twice. On the first start the connections are still default ones.
void GamePlayingStatsData::Unsubscribe(GameController* gc) {
    if (gc) gc->OnQuestCompleted.Remove(questConn_);
    ProductsManager::OnPurchaseVerified.Remove(purchaseConn_);
    AdsManager::OnInterstitialAdEnded.Remove(adConn_);
    HOCompleteWindowViewController::OnRewardVideoEnded.Remove(videoConn_);
    SocialManager::OnLoginSuccessful.Remove(loginConn_);
}

std::shared_ptr<GamePlayingStatsData> GamePlayingStatsData::FromStorage(GenericDataStorageModel& storage) {
    // Looked at before GetSafeData, while a value of another type can still be noticed and logged.
    // A save without the entry logs nothing.
    const engine::serial::Any current = storage.GetData(DataTypeName);
    if (current && !current.Is<GamePlayingStatsData>())
        engine::Debug::LogError("Generic data " + DataTypeName + " is not a statistics record; a new one replaces it");
    return storage.GetSafeData<GamePlayingStatsData>(DataTypeName,
                                                     [] { return std::make_shared<GamePlayingStatsData>(); });
}

// The order matters: absence and start days are worked out from the previous start time, so that
// field may be overwritten only after both. The clock sample is refreshed first, and one `now`
// serves the whole method, so the day sums cannot straddle midnight.
void GamePlayingStatsData::Init(GameController* gc) {
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTime();
    // True only for the session that finds no first start time; the next Init, even after a short
    // pause, clears it.
    FirstStart = false;
    if (FirstStartupTime == 0) {
        FirstStartupTime = now;
        FirstStart = true;
    }
    // Checked apart from FirstStartupTime, so a record that has a first start but no retention
    // start begins its retention count today.
    if (FirstStartupTimeForRetention == 0) FirstStartupTimeForRetention = now;
    if (PreviousStartupTime != 0) {
        // Counts day boundaries, not 24-hour spans: a start on day 100 followed by one on day 101
        // gives 1, even if only minutes lie between. A second start on the same day gives 0 and
        // leaves the bonus flag as it was.
        AbsenceDays = static_cast<int>(Day(now) - Day(PreviousStartupTime));
        if (AbsenceDays > 0) NeedToShowDailyBonus = true;
    }
    // On the very first start the previous time is 0, which is day 0, so that day is counted as
    // well. Further sessions on the same day skip the block.
    if (Day(PreviousStartupTime) != Day(now)) {
        ++StartupDays;
        ++StartupDaysForRetention;
        // Calendar days since the retention start, both ends included, times 7 and divided by the
        // days with a start. Starts on 5 days out of 10 give 10 * 7 / 5 = 14; playing daily gives
        // 7, and a higher value means rarer play. The divisor is at least 1 after the increment
        // above.
        Retention = static_cast<float>(Day(now) - Day(FirstStartupTimeForRetention) + 1) * 7.f /
                    static_cast<float>(StartupDaysForRetention);
    }
    ++NumSessions;
    PreviousStartupTime = now;
    // The energy flag compares with the last session's end, not its start, so playing past
    // midnight and returning soon after does not set it. With no end recorded yet, the present
    // time stands in and the flag is left alone.
    if (PreviousEndSessionTime != 0)
        NeedToRestoreAllEnergy = Day(now) - Day(PreviousEndSessionTime) > 0;
    else
        PreviousEndSessionTime = now;
    // A later resume on the same day leaves the daily-bonus flag alone: the player controller clears it when
    // it shows the window, so a pause before the window does not lose the day's bonus.
    Unsubscribe(gc);
    // The listeners hold the record weakly: it may outlive the events (a static one is gone at exit) or die
    // first (a replaced save), and neither side has to remove anything then. A record no shared pointer owns
    // counts nothing.
    const std::weak_ptr<GamePlayingStatsData> self = weak_from_this();
    // The days and the session are already counted here; only the subscriptions are skipped.
    if (self.expired()) return;
    // Wraps a member function as an event handler. The locked pointer keeps the record alive until
    // the call returns, even if a handler drops the last other reference.
    auto with = [self](auto member) {
        return [self, member](auto&&... args) {
            if (const auto s = self.lock()) ((*s).*member)(std::forward<decltype(args)>(args)...);
        };
    };
    using G = GamePlayingStatsData;
    // Without a controller, quests go uncounted while the static events below are still followed.
    if (gc) questConn_ = gc->OnQuestCompleted.Add(with(&G::OnQuestCompleted));
    purchaseConn_ = ProductsManager::OnPurchaseVerified.Add(with(&G::OnPurchaseCompleted));
    adConn_ = AdsManager::OnInterstitialAdEnded.Add(with(&G::OnAdEnded));
    videoConn_ = HOCompleteWindowViewController::OnRewardVideoEnded.Add(with(&G::OnRewardVideo));
    // Skipped once a login is on record, since OnFBLogin has nothing more to note.
    if (!FBLogin) loginConn_ = SocialManager::OnLoginSuccessful.Add(with(&G::OnFBLogin));
}

void GamePlayingStatsData::OnQuestCompleted(std::shared_ptr<IQuestRecord>) { ++QuestsDoneTotal; }

void GamePlayingStatsData::OnPurchaseCompleted(ProductsManager::Product product, std::string, std::string, std::string,
                                               std::string) {
    // Counted before the null check, so a purchase without a product raises the count but not the
    // revenue and lowers MeanPurchase: one at 4 and one without a product give 4 / 2 = 2.
    ++NumPurchases;
    // The catalogue entry's price (the channel's entries carry it), else the store's description of it.
    if (!product) return;
    // The cast yields null both for missing data and for an entry of another type, and either case
    // moves on to the store's description. With neither, the revenue stays unchanged.
    if (auto entry = std::dynamic_pointer_cast<QuickSDKProductShopModel::QuickItem>(product->Data))
        Revenue += entry->Price;
    else if (product->info)
        Revenue += product->info->Price;
}

void GamePlayingStatsData::OnAdEnded(bool res) {
    if (res) ++AllAds;
}

void GamePlayingStatsData::OnRewardVideo() { ++RewardedVideo; }

void GamePlayingStatsData::OnFBLogin() {
    FBLogin = true;
    // The flag is saved, so one login is enough for the record's whole life. Clearing the
    // connection keeps a later Unsubscribe from passing on a used one.
    SocialManager::OnLoginSuccessful.Remove(loginConn_);
    loginConn_ = {};
}

void GamePlayingStatsData::OnSessionEnd() {
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTime();
    PreviousEndSessionTime = now;
    // Init set PreviousStartupTime to the start of this very session, so the difference is its
    // length in milliseconds.
    const float minutes = static_cast<float>(now - PreviousStartupTime) / 60000.f;
    // Running mean: the old mean stands for the NumSessions - 1 earlier sessions. With a mean of
    // 10 over two sessions, a third of 16 minutes gives (16 + 10 * 2) / 3 = 12. Init has already
    // counted the running session, so each Init should be matched by one end.
    if (NumSessions > 0)
        AverageSessionLength = (minutes + AverageSessionLength * static_cast<float>(NumSessions - 1)) / NumSessions;
}

float GamePlayingStatsData::GetPlayTimeInMinutes() const {
    return static_cast<float>(Timer::CurSystemTime() - FirstStartupTime) / 60000.f;
}

float GamePlayingStatsData::GetMinutesSinceLastStart() const {
    return static_cast<float>(Timer::CurSystemTime() - PreviousStartupTime) / 60000.f;
}

float GamePlayingStatsData::GetHoursSinceLastEnd() const {
    return static_cast<float>(Timer::CurSystemTime() - PreviousEndSessionTime) / 3600000.f;
}

// Compares day numbers, so a first start on day 100 gives 3 on day 102, whatever the hours.
int GamePlayingStatsData::GetDaysSinceFirstStart() const {
    return static_cast<int>(Day(Timer::CurSystemTime()) - Day(FirstStartupTime)) + 1;
}

// After Init the previous start is that of the running session, so this gives 1 until the day
// changes.
int GamePlayingStatsData::GetDaysSinceLastStart() const {
    return static_cast<int>(Day(Timer::CurSystemTime()) - Day(PreviousStartupTime)) + 1;
}

namespace {
// Null without a controller or before it holds a record; the hooks below test for both through
// this one pointer.
std::shared_ptr<GamePlayingStatsData> Current() {
    return GameController::IsExists() ? GameController::Instance()->GameStats : nullptr;
}

// Its initializer fills the hooks while the program's statics are set up; the value itself carries
// nothing.
[[maybe_unused]] const bool gamePlayingStatsDataInstalled = [] {
    PlayerHooks::startGameStats = [](GameController* gc) -> std::shared_ptr<GamePlayingStatsData> {
        // The controller starts the first session from its constructor, before it is the current one.
        auto stats = gc ? gc->GameStats : nullptr;
        if (!stats) {
            const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
            const auto storage = state ? state->GenericDataStorage() : nullptr;
            // With no state or storage there is no record and no session is counted.
            if (!storage) return nullptr;
            stats = GamePlayingStatsData::FromStorage(*storage);
        }
        // Runs for a record the controller already holds too, which is how a resume becomes a new
        // session.
        stats->Init(gc);
        return stats;
    };
    PlayerHooks::endGameStats = [] {
        if (const auto stats = Current()) stats->OnSessionEnd();
    };
    PlayerHooks::needToShowDailyBonus = [] {
        const auto stats = Current();
        return stats && stats->NeedToShowDailyBonus;
    };
    PlayerHooks::clearDailyBonusFlag = [] {
        if (const auto stats = Current()) stats->NeedToShowDailyBonus = false;
    };
    PlayerHooks::firstStartupTime = [] {
        const auto stats = Current();
        return stats ? stats->FirstStartupTime : std::int64_t(0);
    };
    // Once the session has started this is its own start time, as Init has overwritten the earlier
    // one.
    PlayerHooks::previousStartupTime = [] {
        const auto stats = Current();
        return stats ? stats->PreviousStartupTime : std::int64_t(0);
    };
    PlayerHooks::playingDays = [] {
        PlayingDays days;
        if (const auto stats = Current()) {
            days.absence = stats->AbsenceDays;
            days.playing = stats->StartupDays;
            days.sinceFirstStart = stats->GetDaysSinceFirstStart();
        }
        return days;
    };
    PlayerHooks::playTimeInMinutes = [] {
        const auto stats = Current();
        return stats ? stats->GetPlayTimeInMinutes() : 0.f;
    };
    PlayerHooks::statisticsCard = [] {
        std::vector<std::pair<std::string, std::string>> card;
        const auto stats = Current();
        if (!stats) return card;
        auto f4 = [](float v) {
            // Wide enough for the longest finite float: sign, 39 digits, point, 4 decimals and the
            // terminator take 46 characters.
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
            return std::string(buf);
        };
        auto b = [](bool v) { return std::string(v ? "True" : "False"); };
        // "LifeTime" shows the number of days with a start, not the time elapsed since the first
        // one.
        card = {{"LifeTime", std::to_string(stats->StartupDays)},
                {"Retention", f4(stats->Retention)},
                {"QuestsDoneMean", f4(stats->QuestsDoneMean())},
                {"MeanPurchase", f4(stats->MeanPurchase())},
                {"AverageSessionLength", f4(stats->AverageSessionLength)},
                {"MeanSessionsPerDay", f4(stats->MeanSessionsPerDay())},
                {"RewardedVideo", std::to_string(stats->RewardedVideo)},
                {"InterstitialAds", std::to_string(stats->InterstitialAds())},
                {"Revenue", f4(stats->Revenue)},
                {"FBLogin", b(stats->FBLogin)}};
        return card;
    };
    PlayerHooks::wasRated = [] {
        const auto stats = Current();
        return stats && stats->WasRated;
    };
    PlayerHooks::needToRestoreAllEnergy = [] {
        const auto stats = Current();
        return stats && stats->NeedToRestoreAllEnergy;
    };
    PlayerHooks::clearRestoreAllEnergyFlag = [] {
        if (const auto stats = Current()) stats->NeedToRestoreAllEnergy = false;
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(GamePlayingStatsData, "GamePlayingStatsData, Quillmere");
