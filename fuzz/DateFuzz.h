#pragma once
// What the date fuzz target does with one input (a quest's or a gate's end date): reading may refuse it but
// never crashes or reads outside the text; a date it reads lies in years 1 to 9999, and written back as
// year-month-day it reads to the same instant.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/base/InvariantDate.h"

namespace fuzz_date {

inline bool RunDate(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    const auto ms = engine::ParseInvariantDateTime(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!ms) return true;
    const auto first = sys_days{year{1} / 1 / 1};
    const auto past = sys_days{year{10000} / 1 / 1};
    if (*ms < 0 || *ms >= duration_cast<milliseconds>(past - first).count()) return false;
    const auto at = first + milliseconds(*ms);
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(at - day)};
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                                unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                                int(time.minutes().count()), int(time.seconds().count()));
    return n > 0 && engine::ParseInvariantDateTime(std::string_view(text, std::size_t(n))) == ms;
}

}  // namespace fuzz_date
