#pragma once
// Clock-text pieces of a number of seconds, the next date on a weekday, and the game clock's UTC
// milliseconds (since 0001-01-01) to and from the time forms other systems write.
#include <cstdint>
#include <string>

class TimeConverter {
public:
    // Whole days, plain digits.
    static std::string GetDays(std::int64_t time);
    // The rest are two-digit pieces: a single character gets a "0" in front; longer texts and negative
    // numbers stay as they are. Divisions cut toward zero; remainders keep the dividend's sign.
    static std::string GetTotalHours(std::int64_t time);
    static std::string GetHours(std::int64_t time);  // hours of the day, 0 to 23
    static std::string GetMinutes(std::int64_t time);
    static std::string GetTotalMinutes(std::int64_t time);
    static std::string GetSeconds(std::int64_t time);
    static std::string TwoDigits(std::int64_t value);

    // Weekdays are numbered Sunday 0 to Saturday 6.
    static int DayOfWeek(std::int64_t dateMs);
    // The first date on or after `startMs` (ms since year 1) that falls on `day`, at the same time of day.
    static std::int64_t GetNextWeekday(std::int64_t startMs, int day);

    // Windows file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC. Earlier dates give negatives.
    static std::int64_t ToFileTimeUtc(std::int64_t utcMs);
    // Sub-millisecond parts are cut toward the past.
    static std::int64_t FromFileTimeUtc(std::int64_t fileTime);
    // Unix seconds: since 1970-01-01 00:00 UTC; parts of a second are cut toward the past.
    static std::int64_t ToUnixSeconds(std::int64_t utcMs);
    static std::int64_t FromUnixSeconds(std::int64_t seconds);
    // Milliseconds from year 1 to 1601-01-01.
    static constexpr std::int64_t kFileTimeEpochMs = 584'388LL * 86'400'000;
};
