/*
 * Formats durations in seconds as text and converts dates, held as milliseconds since 0001-01-01,
 * to weekdays, file times and Unix seconds. Its helpers round down, so instants before an epoch
 * convert consistently.
 */
#include "core/timers/TimeConverter.h"

#include "platform/engine/scenes/Time.h"

namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;

// C++ % takes the sign of a: -2 % 7 is -2, and this gives 5. n must be positive.
std::int64_t FloorMod(std::int64_t a, std::int64_t n) {
    const std::int64_t r = a % n;
    return r < 0 ? r + n : r;
}
}  // namespace

std::string TimeConverter::TwoDigits(std::int64_t value) {
    std::string s = std::to_string(value);
    return s.size() == 1 ? "0" + s : s;
}

// For 93784 seconds: days 1, total hours 26, hours 02, minutes 03, total minutes 1563, seconds 04.
std::string TimeConverter::GetDays(std::int64_t time) { return std::to_string(time / 86400); }
std::string TimeConverter::GetTotalHours(std::int64_t time) { return TwoDigits(time / 3600); }
std::string TimeConverter::GetHours(std::int64_t time) { return TwoDigits(time / 3600 % 24); }
std::string TimeConverter::GetMinutes(std::int64_t time) { return TwoDigits(time / 60 % 60); }
std::string TimeConverter::GetTotalMinutes(std::int64_t time) { return TwoDigits(time / 60); }
std::string TimeConverter::GetSeconds(std::int64_t time) { return TwoDigits(time % 60); }

int TimeConverter::DayOfWeek(std::int64_t dateMs) {
    // 0001-01-01 was a Monday.
    const std::int64_t days = (dateMs - FloorMod(dateMs, kMsPerDay)) / kMsPerDay;
    // Day 0 gives 1, so Monday is 1 and Sunday is 0.
    return static_cast<int>(FloorMod(days + 1, 7));
}

std::int64_t TimeConverter::GetNextWeekday(std::int64_t startMs, int day) {
    // Between 0 and 6: a start already on that weekday is returned unchanged. From Wednesday (3)
    // to Monday (1) it is 5.
    const std::int64_t ahead = FloorMod(static_cast<std::int64_t>(day) - DayOfWeek(startMs), 7);
    return startMs + ahead * kMsPerDay;
}

namespace {
std::int64_t TimeConverterFloorDiv(std::int64_t a, std::int64_t n) {
    // Division truncates towards zero; -1 / 1000 is corrected from 0 to -1.
    const std::int64_t q = a / n;
    return (a % n != 0 && (a < 0) != (n < 0)) ? q - 1 : q;
}
}  // namespace

std::int64_t TimeConverter::ToFileTimeUtc(std::int64_t utcMs) { return (utcMs - kFileTimeEpochMs) * 10'000; }
std::int64_t TimeConverter::FromFileTimeUtc(std::int64_t fileTime) {
    return TimeConverterFloorDiv(fileTime, 10'000) + kFileTimeEpochMs;
}
std::int64_t TimeConverter::ToUnixSeconds(std::int64_t utcMs) {
    return TimeConverterFloorDiv(utcMs - engine::kUnixEpochMs, 1000);
}
std::int64_t TimeConverter::FromUnixSeconds(std::int64_t seconds) { return seconds * 1000 + engine::kUnixEpochMs; }
