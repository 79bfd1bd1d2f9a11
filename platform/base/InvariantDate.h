#pragma once
// Dates written the invariant culture's way: month/day/year ("3/15/2030") or year-month-day ("2030-03-15"),
// each with an optional time of day ("18:00", "18:00:30"; after a blank, or a "T" for year-month-day).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Milliseconds since the start of year 1, with no time zone applied; none for any other text or an
// impossible date or time (2/30, 24:00).
std::optional<std::int64_t> ParseInvariantDateTime(std::string_view text);

}  // namespace engine
