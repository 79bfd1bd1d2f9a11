/*
 * Checks the analytics event the time tool sends when the timer runs out, by finding one object,
 * calling the report directly and reading the last sent event.
 */
#include <gtest/gtest.h>

#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/TimeHint.h"
#include "platform/services/Analytics.h"
#include "player/PlayerController.h"

namespace {

class TimeHintTest : public qmtest::HOGameWorld {
protected:
    TimeHintTest() {
        PlayerController::Instance();
        // The sent list is shared by the process, so events left from earlier tests are dropped.
        engine::services::Analytics::ClearSent();
    }
};

}  // namespace

TEST_F(TimeHintTest, TheTimeUpReportOfAHiddenObjectPlayCountsItsItems) {
    location->HOData()->CurrentMode =
        std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOMirrorGame);
    Start(qmtest::GridObjects(8));
    auto* tool = dynamic_cast<TimeHint*>(game->HintManager()->GetHint(TimeHint::Path));
    ASSERT_TRUE(tool);
    // Taken before the find, so ItemsCount is compared with the full number while FoundItems is 1.
    const int items = HOController::Instance()->HowMuchObjectsArePlaying();
    auto* first = game->HOObjects().front();
    first->ForcedStart();
    game->OnObjectChangedFromGUI(first);
    tool->hintUsed = 2;
    tool->TimerFinishedAnalytics();
    const auto sent = engine::services::Analytics::Sent();
    ASSERT_FALSE(sent.empty());
    const auto& e = sent.back();
    EXPECT_EQ(e.name, "TimeIsUp ");
    std::vector<std::string> keys;
    for (const auto& p : e.parameters) keys.push_back(p.key);
    // Names and order are compared exactly. The last key holds U+0435, a Cyrillic letter that
    // looks like a Latin e, so the same key typed with a Latin e would not match.
    EXPECT_EQ(keys, (std::vector<std::string>{"StartTime", "ItemsCount", "FoundItems", "Anomalies", "Location",
                                              "Mastery", "Level", "AddedTim\u0435Count"}));
    EXPECT_EQ(std::get<double>(e.parameters[1].value), items);
    EXPECT_EQ(std::get<double>(e.parameters[2].value), 1);
    EXPECT_EQ(std::get<std::string>(e.parameters[3].value), "HOMirrorGame ");
    EXPECT_EQ(std::get<double>(e.parameters[7].value), 2);
}
