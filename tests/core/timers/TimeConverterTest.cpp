/*
 * Checks the time conversions with fixed tables, so no clock is read and no fixture is needed. The
 * first test takes spans in seconds and expects text; the other two work on milliseconds counted
 * from 0001-01-01, the scale on which engine::kUnixEpochMs places 1970. Weekdays are numbered from
 * Sunday as 0. Calendar conversions are checked in both directions, also for times before the
 * epochs, where the rounding direction shows.
 */
#include <gtest/gtest.h>

#include "core/timers/TimeConverter.h"
#include "platform/engine/scenes/Time.h"

// GetSeconds, GetMinutes and GetHours wrap at the next larger unit, so 3600 s has "00" minutes,
// while the total forms keep counting: 90000 s is hour "01" but 25 total hours. Text is padded to
// two characters except for days, and a minus sign counts as one of them, so -65 gives "-5".
TEST(TimeConverter, ClockPieces) {
    struct Case {
        std::string (*fn)(std::int64_t);
        const char* name;
        std::int64_t time;
        const char* expected;
    };
    const Case cases[] = {
        {TimeConverter::GetSeconds, "GetSeconds", 5, "05"},
        {TimeConverter::GetSeconds, "GetSeconds", 65, "05"},
        {TimeConverter::GetSeconds, "GetSeconds", 59, "59"},
        {TimeConverter::GetSeconds, "GetSeconds", -5, "-5"},
        {TimeConverter::GetSeconds, "GetSeconds", -65, "-5"},
        {TimeConverter::GetSeconds, "GetSeconds", -75, "-15"},
        {TimeConverter::GetMinutes, "GetMinutes", 3599, "59"},
        {TimeConverter::GetMinutes, "GetMinutes", 3600, "00"},
        {TimeConverter::GetTotalMinutes, "GetTotalMinutes", 30, "00"},
        {TimeConverter::GetTotalMinutes, "GetTotalMinutes", 6000, "100"},
        {TimeConverter::GetHours, "GetHours", 90000, "01"},
        {TimeConverter::GetHours, "GetHours", 86399, "23"},
        {TimeConverter::GetTotalHours, "GetTotalHours", 90000, "25"},
        {TimeConverter::GetTotalHours, "GetTotalHours", 3599, "00"},
        {TimeConverter::GetDays, "GetDays", 172799, "1"},
        {TimeConverter::GetDays, "GetDays", 172800, "2"},
        {TimeConverter::GetDays, "GetDays", 86399, "0"},
        {TimeConverter::GetDays, "GetDays", 8640000000, "100000"},
        {TimeConverter::GetDays, "GetDays", -86400, "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.time), c.expected) << c.name << "(" << c.time << ")";
}

TEST(TimeConverter, NextWeekdayIsOnOrAfterTheStartAtTheSameTimeOfDay) {
    constexpr std::int64_t kDay = 86'400'000;
    // 2027-01-01 is a Friday, so 2026-12-30 is a Wednesday; 10:15 on that day.
    const std::int64_t wednesday = engine::kUnixEpochMs + 1798761600000LL - 2 * kDay + (10 * 60 + 15) * 60'000LL;
    ASSERT_EQ(TimeConverter::DayOfWeek(wednesday), 3);
    ASSERT_EQ(TimeConverter::DayOfWeek(engine::kUnixEpochMs), 4);  // 1970-01-01, a Thursday
    ASSERT_EQ(TimeConverter::DayOfWeek(0), 1);                     // 0001-01-01, a Monday
    struct Case {
        int day;
        std::int64_t daysAhead;
    };
    // The days ahead are the weekday difference wrapped into 0 to 6: from Wednesday (3) to Sunday
    // (0) is 4 days, and asking for Wednesday itself gives the same day, not a week later.
    for (const Case& c : {Case{3, 0}, Case{4, 1}, Case{6, 3}, Case{0, 4}, Case{2, 6}})
        EXPECT_EQ(TimeConverter::GetNextWeekday(wednesday, c.day), wednesday + c.daysAhead * kDay) << c.day;
}

TEST(TimeConverter, FileTimesAndUnixSecondsMeetTheClocksUtcMilliseconds) {
    struct Case {
        const char* what;
        std::int64_t unixSeconds;
        std::int64_t fileTime;
    };
    // File times count 100 ns steps from 1601, so one second before that epoch is -10000000.
    for (const Case& c : {Case{"2024-01-01", 1704067200, 133485408000000000}, Case{"1970-01-01", 0, 116444736000000000},
                          Case{"1601-01-01", -11644473600, 0}, Case{"before 1601", -11644473601, -10000000}}) {
        const std::int64_t ms = TimeConverter::FromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(TimeConverter::ToFileTimeUtc(ms), c.fileTime) << c.what;
        EXPECT_EQ(TimeConverter::FromFileTimeUtc(c.fileTime), ms) << c.what;
        EXPECT_EQ(TimeConverter::ToUnixSeconds(ms), c.unixSeconds) << c.what;
    }
    // Parts below the unit are cut toward the past, also before the epochs.
    EXPECT_EQ(TimeConverter::FromFileTimeUtc(-1), TimeConverter::kFileTimeEpochMs - 1);
    // One millisecond before 1970 is second -1; a plain integer division would cut it to 0.
    EXPECT_EQ(TimeConverter::ToUnixSeconds(engine::kUnixEpochMs - 1), -1);
}
