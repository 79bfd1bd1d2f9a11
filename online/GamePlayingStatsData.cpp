#include "GamePlayingStatsData.h"

#include <cstdio>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/timers/Timer.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"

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

GamePlayingStatsData::~GamePlayingStatsData() {
    // Only a started record holds a subscription; the copies a save's check reads and drops on the file
    // thread never started, and must not touch the main thread's controller.
    if (questCompleted_ && GameController::IsExists())
        GameController::Instance()->OnQuestCompleted.Remove(questCompleted_);
}

std::shared_ptr<GamePlayingStatsData> GamePlayingStatsData::FromStorage(GenericDataStorageModel& storage) {
    const engine::serial::Any current = storage.GetData(DataTypeName);
    if (current && !current.Is<GamePlayingStatsData>())
        engine::Debug::LogError("Generic data " + DataTypeName + " is not a statistics record; a new one replaces it");
    return storage.GetSafeData<GamePlayingStatsData>(DataTypeName,
                                                     [] { return std::make_shared<GamePlayingStatsData>(); });
}

void GamePlayingStatsData::Init() {
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTime();
    FirstStart = false;
    if (FirstStartupTime == 0) {
        FirstStartupTime = now;
        FirstStart = true;
    }
    if (FirstStartupTimeForRetention == 0) FirstStartupTimeForRetention = now;
    if (PreviousStartupTime != 0) {
        AbsenceDays = static_cast<int>(Day(now) - Day(PreviousStartupTime));
        NeedToShowDailyBonus = AbsenceDays > 0;
    }
    if (Day(PreviousStartupTime) != Day(now)) {
        ++StartupDays;
        ++StartupDaysForRetention;
        Retention = static_cast<float>(Day(now) - Day(FirstStartupTimeForRetention) + 1) * 7.f /
                    static_cast<float>(StartupDaysForRetention);
    }
    ++NumSessions;
    PreviousStartupTime = now;
    if (PreviousEndSessionTime != 0)
        NeedToRestoreAllEnergy = Day(now) - Day(PreviousEndSessionTime) > 0;
    else
        PreviousEndSessionTime = now;
    // Purchases, ads and the social login are counted once their features report them.
    if (GameController::IsExists()) {
        auto& completed = GameController::Instance()->OnQuestCompleted;
        completed.Remove(questCompleted_);
        questCompleted_ = completed.Add([this](std::shared_ptr<IQuestRecord>) { ++QuestsDoneTotal; });
    }
}

void GamePlayingStatsData::OnSessionEnd() {
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTime();
    PreviousEndSessionTime = now;
    const float minutes = static_cast<float>(now - PreviousStartupTime) / 60000.f;
    if (NumSessions > 0)
        AverageSessionLength = (minutes + AverageSessionLength * static_cast<float>(NumSessions - 1)) / NumSessions;
}

float GamePlayingStatsData::GetPlayTimeInMinutes() const {
    return static_cast<float>(Timer::CurSystemTime() - FirstStartupTime) / 60000.f;
}

int GamePlayingStatsData::GetDaysSinceFirstStart() const {
    return static_cast<int>(Day(Timer::CurSystemTime()) - Day(FirstStartupTime)) + 1;
}

namespace {
std::shared_ptr<GamePlayingStatsData> Current() {
    return GameController::IsExists() ? GameController::Instance()->GameStats : nullptr;
}

[[maybe_unused]] const bool installed = [] {
    PlayerHooks::startGameStats = []() -> std::shared_ptr<GamePlayingStatsData> {
        auto stats = Current();
        if (!stats) {
            const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
            const auto storage = state ? state->GenericDataStorage() : nullptr;
            if (!storage) return nullptr;
            stats = GamePlayingStatsData::FromStorage(*storage);
        }
        if (stats) stats->Init();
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
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
            return std::string(buf);
        };
        auto b = [](bool v) { return std::string(v ? "True" : "False"); };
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
