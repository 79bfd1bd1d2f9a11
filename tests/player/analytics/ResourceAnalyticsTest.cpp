// The analytics facade: which service gets what for design and progression events.
#include <gtest/gtest.h>

#include "player/ResourceAnalytics.h"
#include "support/TestSupport.h"

namespace {
using engine::services::Analytics;
using engine::services::AnalyticsEvent;
using engine::services::AnalyticsService;
using Status = ResourceAnalytics::GAProgressionStatus;

// The record of sent events is shared by the whole process, so it is cleared on both sides of each
// test.
class ResourceAnalyticsTest : public ::testing::Test {
protected:
    ResourceAnalyticsTest() { Analytics::ClearSent(); }
    ~ResourceAnalyticsTest() override { Analytics::ClearSent(); }
    // Filters by service and keeps the sending order, so a test can check each service on its own.
    static std::vector<AnalyticsEvent> To(AnalyticsService service) {
        std::vector<AnalyticsEvent> out;
        for (auto& e : Analytics::Sent())
            if (e.service == service) out.push_back(e);
        return out;
    }
};
}  // namespace

TEST_F(ResourceAnalyticsTest, OneValueDesignEventsSplitAtTheLastColon) {
    struct Case {
        const char* given;
        const char* name;
        const char* key;
    };
    // Splitting at the last colon keeps earlier ones in the name: A:B:C becomes the event A:B with
    // the key C. A colon at the end gives an empty key, and the event is still sent.
    for (const Case& c :
         {Case{"A:B:C", "A:B", "C"}, Case{"Sync:Download", "Sync", "Download"}, Case{"Area:", "Area", ""}}) {
        Analytics::ClearSent();
        ResourceAnalytics::NewDesignEvent(c.given, 3);
        const auto sent = To(AnalyticsService::DevToDev);
        ASSERT_EQ(sent.size(), 1u) << c.given;
        EXPECT_EQ(sent[0].name, c.name);
        ASSERT_EQ(sent[0].parameters.size(), 1u) << c.given;
        EXPECT_EQ(sent[0].parameters[0].key, c.key);
        EXPECT_EQ(std::get<double>(sent[0].parameters[0].value), 3.0);
    }
    Analytics::ClearSent();
    qmtest::QuietLog quiet;
    qmtest::LogCapture log;
    // Without a colon there is no key to hold the value, so the event is dropped and logged.
    ResourceAnalytics::NewDesignEvent("NoColon", 3);
    EXPECT_TRUE(Analytics::Sent().empty());
    EXPECT_TRUE(log.Contains("design event without : literal"));

    // An event without a value needs no key, so it goes out with no parameters. The count of 1
    // below relies on the dropped event having left the record empty.
    ResourceAnalytics::NewDesignEvent("Tutorial:Completed");
    const auto plain = To(AnalyticsService::DevToDev);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_TRUE(plain[0].parameters.empty());
    EXPECT_TRUE(To(AnalyticsService::GameAnalytics).empty());
}

TEST_F(ResourceAnalyticsTest, ProgressionsReachBothServices) {
    struct Case {
        Status status;
        std::optional<int> score;
        const char* devtodevEvent;  // nullptr: none
        std::optional<bool> successful;
    };
    // Fixes the numbers behind two of the statuses at compile time, so reordering the enum fails
    // the build.
    static_assert(static_cast<int>(Status::Complete) == 2 && static_cast<int>(Status::Undefined) == 0);
    for (const Case& c : {Case{Status::Complete, 120, "ProgressionEnd", true},
                          Case{Status::Start, std::nullopt, "ProgressionStart", std::nullopt},
                          Case{Status::Fail, 7, "ProgressionEnd", false},
                          Case{Status::Undefined, std::nullopt, nullptr, std::nullopt}}) {
        Analytics::ClearSent();
        // The score has its own overload, so a missing score means calling the shorter form and
        // not passing 0.
        if (c.score)
            ResourceAnalytics::NewProgressionEvent(c.status, "Quests", "Q1", *c.score);
        else
            ResourceAnalytics::NewProgressionEvent(c.status, "Quests", "Q1");
        const auto ga = To(AnalyticsService::GameAnalytics);
        const auto label = static_cast<int>(c.status);
        ASSERT_EQ(ga.size(), 1u) << label;
        EXPECT_TRUE(ga[0].isProgression);
        EXPECT_EQ(ga[0].strings.at("Progression01") + "/" + ga[0].strings.at("Progression02"), "Quests/Q1");
        EXPECT_EQ(ga[0].strings.at("Status"), Analytics::StatusName(c.status)) << label;
        // Turns a missing Score into nullopt, so that an event without a score is told apart from
        // one with a score of 0.
        EXPECT_EQ(ga[0].floats.count("Score") ? std::optional<int>(int(ga[0].floats.at("Score"))) : std::nullopt,
                  c.score);
        const auto dtd = To(AnalyticsService::DevToDev);
        if (!c.devtodevEvent) {
            EXPECT_TRUE(dtd.empty()) << "an undefined status reaches the custom-event service not at all";
            // The undefined status still reached the first service above; there is no second event
            // whose fields could be checked.
            continue;
        }
        ASSERT_EQ(dtd.size(), 1u) << label;
        EXPECT_EQ(dtd[0].name, c.devtodevEvent);
        EXPECT_EQ(dtd[0].strings.at("Name"), "Quests:Q1");
        // Complete gives true and Fail gives false, while Start leaves the flag unset because
        // nothing has been decided yet.
        EXPECT_EQ(dtd[0].successful, c.successful) << label;
        // Compares the whole map, so any number sent besides the score fails the test too.
        if (c.score)
            EXPECT_EQ(dtd[0].floats, (engine::OrderedMap<std::string, float>{{"Score", float(*c.score)}}));
        else
            EXPECT_TRUE(dtd[0].floats.empty());
    }
}
