#pragma once
// A span of game time between two instants, in milliseconds since 0001-01-01 (a date's ticks / 10,000):
// the periods of the timed events and of the tournaments' task sets. Both ends lie outside the span.
#include <cstdint>

#include "platform/serial/Serial.h"

struct DateTimeInterval {
    std::int64_t Start = 0;  // ms since 0001-01-01
    std::int64_t End = 0;    // ms since 0001-01-01

    std::int64_t StartTicks() const { return Start * 10000; }
    std::int64_t EndTicks() const { return End * 10000; }
    // Strict at both ends: an instant equal to Start or End is outside.
    bool IsInside(std::int64_t timeMs) const { return Start < timeMs && timeMs < End; }

    static void Describe(engine::Schema<DateTimeInterval>& s);
};
