#pragma once
// Clock-text pieces of a number of seconds, and the next date on a weekday.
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
};
