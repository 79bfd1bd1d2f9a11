/*
 * Works out the moment of the latest daily reset from the game clock and offers it to the player
 * code through a hook set during static initialisation, which answers 0 until Init has run.
 */
#include "DailyQuestController.h"

#include <algorithm>

#include "core/timers/Timer.h"
#include "player/PlayerHooks.h"

namespace {
constexpr std::int64_t HourMs = 3600000;
constexpr std::int64_t DayMs = 24 * HourMs;
}  // namespace

DailyQuestController& DailyQuestController::Instance() {
    static DailyQuestController instance;
    return instance;
}

std::int64_t DailyQuestController::PrevResetTime(std::int64_t nowMs) const {
    const std::int64_t hour = std::clamp(StartHour, 0, 23) * HourMs;
    // The double remainder keeps the time of day non-negative even for negative times. With
    // StartHour 5, 03:00 first gives 05:00 today, which is still ahead, so a day comes off.
    std::int64_t reset = nowMs - (nowMs % DayMs + DayMs) % DayMs + hour;
    if (reset > nowMs) reset -= DayMs;
    return reset;
}

std::int64_t DailyQuestController::PrevResetTime() const {
    Timer::OnTimersUpdate();
    return PrevResetTime(Timer::CurSystemTime());
}

namespace {
[[maybe_unused]] const bool dailyQuestControllerInstalled = [] {
    PlayerHooks::dailyTasksPrevResetTime = [] {
        const auto& daily = DailyQuestController::Instance();
        return daily.Initialized() ? daily.PrevResetTime() : std::int64_t(0);
    };
    return true;
}();
}  // namespace
