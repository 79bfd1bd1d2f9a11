/*
 * Parses a date with an optional time by moving one index through the text: Number and Expect
 * advance it past what they accept, and the first mismatch ends the parse with no value. The
 * fields are collected first and checked as a calendar date and time only at the end.
 */
#include "platform/base/InvariantDate.h"

#include <chrono>
#include <string>

namespace engine {
namespace {

// Reads 1..maxDigits digits at `at`; false when none is there.
bool Number(std::string_view s, std::size_t& at, int maxDigits, int& out) {
    // The digit limit also keeps the sum far inside int. Further digits stay unread, so
    // 20301-01-01 stops after 2030 and fails at the next separator.
    int digits = 0;
    out = 0;
    while (at < s.size() && digits < maxDigits && s[at] >= '0' && s[at] <= '9') {
        out = out * 10 + (s[at++] - '0');
        ++digits;
    }
    return digits > 0;
}

bool Expect(std::string_view s, std::size_t& at, char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<std::int64_t> ParseInvariantDateTime(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::size_t at = 0;
    int a = 0, b = 0, c = 0;
    if (!Number(s, at, 4, a)) return std::nullopt;
    int year = 0, month = 0, day = 0;
    bool isoForm = false;
    // The first separator settles the order of the fields; until then the number may be a year or
    // a month.
    if (at < s.size() && s[at] == '-') {
        isoForm = true;
        year = a;
        if (!Expect(s, at, '-') || !Number(s, at, 2, b) || !Expect(s, at, '-') || !Number(s, at, 2, c))
            return std::nullopt;
        month = b;
        day = c;
    } else {
        month = a;
        if (!Expect(s, at, '/') || !Number(s, at, 2, b) || !Expect(s, at, '/') || !Number(s, at, 4, c))
            return std::nullopt;
        day = b;
        year = c;
    }
    int hour = 0, minute = 0, second = 0;
    if (at < s.size()) {
        if (s[at] == ' ' || (isoForm && s[at] == 'T'))
            ++at;
        else
            return std::nullopt;
        if (!Number(s, at, 2, hour) || !Expect(s, at, ':') || !Number(s, at, 2, minute)) return std::nullopt;
        if (at < s.size() && (!Expect(s, at, ':') || !Number(s, at, 2, second))) return std::nullopt;
        // Nothing may follow the time, so 18:00:30Z is refused.
        if (at != s.size()) return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // The year has its own check because std::chrono accepts year 0.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const auto days = sys_days{date} - sys_days{std::chrono::year{1} / 1 / 1};
    // For 1/2/1 01:00 this is one day, 86400000, plus 3600 seconds times 1000, giving 90000000.
    return duration_cast<milliseconds>(days).count() + ((hour * 60 + minute) * 60 + second) * std::int64_t{1000};
}

}  // namespace engine
