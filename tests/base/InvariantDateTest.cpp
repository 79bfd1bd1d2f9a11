/*
 * Parses date texts into milliseconds since 0001-01-01 and checks which forms are read and which
 * refused. A saved corpus is then replayed through the fuzz target's own check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/DateFuzz.h"
#include "platform/base/Files.h"
#include "platform/base/InvariantDate.h"
#include "support/TestSupport.h"

namespace {
constexpr std::int64_t kDay = 86'400'000;
// 2030-03-15 at midnight, in days since 0001-01-01.
constexpr std::int64_t kMarch15 = 741'150 * kDay;
}  // namespace

TEST(InvariantDate, ReadsBothFormsWithAnOptionalTime) {
    struct Case {
        const char* text;
        std::int64_t ms;
    };
    // 18:00 adds 18 * 3,600,000 = 64,800,000 ms to midnight. The first day gives 0, a valid
    // result, so failure must be told by the empty optional and not by zero.
    for (const Case& c : {Case{"3/15/2030", kMarch15}, Case{"03/15/2030 18:00", kMarch15 + 18 * 3'600'000},
                          Case{"2030-03-15", kMarch15}, Case{"2030-03-15 18:00", kMarch15 + 18 * 3'600'000},
                          Case{"2030-03-15T18:00:30", kMarch15 + 18 * 3'600'000 + 30'000}, Case{"1/1/0001", 0},
                          Case{" 2030-03-16 ", kMarch15 + kDay}})
        EXPECT_EQ(engine::ParseInvariantDateTime(c.text), c.ms) << c.text;
}

TEST(InvariantDate, RefusesOtherTextsAndImpossibleDates) {
    // 15/3/2030 fails because the month comes first. An hour needs its minutes, and the T
    // separator belongs to the dashed form only.
    for (const char* text : {"", "tomorrow", "15/3/2030", "2/30/2030", "2030-13-01", "2030-03-15 24:00",
                             "2030-03-15 18", "3/15/2030T18:00", "2030-03-15 18:00 PM", "2030/03/15", "0/1/2030"})
        EXPECT_FALSE(engine::ParseInvariantDateTime(text)) << text;
}

// The fuzz target's corpus (seeds and any input a run saved) keeps its promise; the seeds all read.
TEST(InvariantDate, EveryFuzzCorpusInputRoundTrips) {
    int seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(qmtest::FixturePath("fuzz/fuzz_date"))) {
        if (!e.is_regular_file()) continue;
        const auto bytes = *engine::files::ReadAll(e.path().string());
        EXPECT_TRUE(fuzz_date::RunDate(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) << e.path();
        // Searching from position 0 makes this a prefix test. Other inputs may be unreadable dates
        // and only have to pass RunDate.
        if (e.path().filename().string().rfind("seed-", 0) != 0) continue;
        ++seeds;
        EXPECT_TRUE(engine::ParseInvariantDateTime(bytes)) << e.path();
    }
    EXPECT_GT(seeds, 0);
}
