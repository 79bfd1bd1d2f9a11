// The chest event's periods over the shipped world data on a stepped UTC clock: which interval runs, what
// the progress record keeps, the two timers, the level wait and the red-reward mode on the locations.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "goals/chest/SquirrelQuestController.h"
#include "gui/town/TownTestSupport.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "town/map/MapController.h"

namespace {

using GUIModifier = SceneAndGUIModifier::GUIModifier;
using SceneModifier = SceneAndGUIModifier::SceneModifier;
constexpr std::int64_t HourMs = 3600000;

TEST(SquirrelPeriod, FindsTheCurrentPeriodOrTheNextStart) {
    const std::int64_t now = 1000;
    struct Case {
        const char* name;
        std::vector<DateTimeInterval> intervals;
        bool startIsInside;
        int passedOver;  // the interval the player has completed; -1: none
        int current;
        std::int64_t end, next;
    };
    const auto never = SquirrelQuestController::NeverMs;
    for (const Case& c : std::vector<Case>{
             {"start equal to now is outside", {{1000, 2000}}, false, -1, -1, 0, never},
             {"end equal to now is outside", {{500, 1000}, {3000, 4000}}, false, -1, -1, 0, 3000},
             {"the earlier of two containing intervals", {{900, 1100}, {800, 1200}}, false, -1, 0, 1100, never},
             {"a completed period is passed over", {{900, 1100}, {800, 1200}}, false, 0, 1, 1200, never},
             {"the earliest later start", {{5000, 6000}, {3000, 4000}, {100, 200}}, false, -1, -1, 0, 3000},
             {"no intervals", {}, false, -1, -1, 0, never},
             {"from a timer a start equal to now has begun", {{1000, 2000}}, true, -1, 0, 2000, never},
             {"but never an end equal to now", {{1000, 1000}}, true, -1, -1, 0, never},
         }) {
        const auto p = SquirrelQuestController::FindPeriod(c.intervals, now, c.startIsInside,
                                                           [&](int i) { return i == c.passedOver; });
        EXPECT_EQ(p.current, c.current) << c.name;
        EXPECT_EQ(c.current >= 0 ? p.endMs : p.nextMs, c.current >= 0 ? c.end : c.next) << c.name;
    }
}

class SquirrelQuestControllerTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        clock().SetUtcNowMs(engine::kUnixEpochMs + 1798761600000LL);  // 2027-01-01 00:00 UTC
        Timer::OnTimersUpdate();
        now = Timer::CurSystemTimeUTC();
        settings = state->GetModel<HORedRewardSettings>(HORedRewardSettings::Path);
        ASSERT_NE(settings, nullptr);
        // Three chests costing 10, 25 and 50 event items.
        settings->Rewards.clear();
        const char* items[] = {"Items.Resources.Coins", "Items.Resources.Crystals", "Items.Resources.Energy"};
        const int prices[] = {10, 25, 50};
        for (int i = 0; i < 3; ++i) {
            auto model = state->GetModel<ItemModel>(items[i]);
            ASSERT_NE(model, nullptr) << items[i];
            model->Price = prices[i];
            settings->Rewards.push_back(std::make_shared<InventoryModel::Item>(model, 1));
        }
        Profile()->SetExperience(XP(3));
    }
    engine::ManualClock& clock() { return static_cast<engine::ManualClock&>(app().clock()); }
    SquirrelQuestController* Restart() {
        if (SquirrelQuestController::IsExists()) SquirrelQuestController::Instance()->Dispose();
        return SquirrelQuestController::Instance();
    }
    // Moves the clock in quarter seconds (exact in milliseconds) and advances the timers each step.
    void Advance(std::int64_t ms) {
        for (std::int64_t done = 0; done < ms; done += 250) {
            clock().Advance(0.25);
            BaseGameController::Instance()->OnUpdate();
        }
    }
    std::shared_ptr<HORedRewardSettings::HORedRewardSettingsData> Data() { return settings->RedRewardSettingsData(); }
    std::shared_ptr<LocationModel> HOLocation(int nth) {
        for (const auto& loc : MapController::Instance()->Locations())
            if (loc && loc->GameType == GameType::HO && nth-- == 0) return loc;
        return nullptr;
    }

    std::int64_t now = 0;
    std::shared_ptr<HORedRewardSettings> settings;
};

TEST_F(SquirrelQuestControllerTest, ANewPeriodEmptiesTheRecordAndRunsToItsEnd) {
    settings->DateTimeIntervals = {{now - HourMs, now + HourMs}, {now + 2 * HourMs, now + 3 * HourMs}};
    Data()->LastQuestPeriodNum = 7;  // an index no longer listed: another period
    Data()->RewardReceived = {0, 1, 2};
    auto* c = Restart();
    EXPECT_TRUE(c->QuestActive());
    EXPECT_EQ(Data()->LastQuestPeriodNum, 0);
    EXPECT_TRUE(Data()->RewardReceived.empty()) << "even a full record of another period";
    ASSERT_NE(c->CurrentQuestTimer(), nullptr);
    EXPECT_EQ(c->NextQuestTimer(), nullptr);
    EXPECT_EQ(c->CurrentQuestTimer()->Name(), "SquirrelCurrentTimer");
    EXPECT_TRUE(c->CurrentQuestTimer()->DontSave());
    EXPECT_EQ(c->CurrentQuestTimer()->RemainingTimeMs(), HourMs);

    int ended = 0, started = 0;
    c->OnQuestEnd.Add([&] { ++ended; });
    c->OnQuestStart.Add([&] { ++started; });
    Advance(HourMs);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(c->QuestActive());
    ASSERT_NE(c->NextQuestTimer(), nullptr);
    EXPECT_EQ(c->NextQuestTimer()->Name(), "SquirrelNextTimer");
    EXPECT_EQ(c->NextQuestTimer()->RemainingTimeMs(), HourMs);
    Advance(HourMs);
    EXPECT_EQ(started, 1) << "the next timer ends exactly at the start, which counts as begun";
    EXPECT_TRUE(c->QuestActive());
    EXPECT_EQ(Data()->LastQuestPeriodNum, 1);
    Advance(HourMs);
    EXPECT_EQ(ended, 2);
    ASSERT_NE(c->NextQuestTimer(), nullptr);
    EXPECT_EQ(c->NextQuestTimer()->DurationMs(), SquirrelQuestController::NeverMs) << "no later start";
}

TEST_F(SquirrelQuestControllerTest, ContiguousPeriodsFollowEachOtherWithoutAGap) {
    settings->DateTimeIntervals = {{now - HourMs, now + HourMs}, {now + HourMs, now + 2 * HourMs}};
    auto* c = Restart();
    ASSERT_TRUE(c->QuestActive());
    Advance(HourMs);
    EXPECT_TRUE(c->QuestActive()) << "the next period begins as the first ends";
    EXPECT_EQ(Data()->LastQuestPeriodNum, 1);
}

TEST_F(SquirrelQuestControllerTest, TheLastChestEndsThePeriodAlsoAfterARestart) {
    settings->DateTimeIntervals = {{now - HourMs, now + HourMs}, {now + 5 * HourMs, now + 6 * HourMs}};
    auto loc = HOLocation(0);
    ASSERT_NE(loc, nullptr);
    loc->HOData()->CurrentMode = std::make_shared<SceneAndGUIModifier>(SceneModifier::HOClassicGame);
    loc->HOData()->CurrentMode->Add(GUIModifier::TextMode);
    auto* c = Restart();
    ASSERT_TRUE(c->QuestActive());
    EXPECT_TRUE(loc->HOData()->CurrentMode->Contains(GUIModifier::RedReward));
    int ended = 0;
    c->OnQuestEnd.Add([&] { ++ended; });
    c->AddReceivedReward(2);
    c->AddReceivedReward(2);  // refused: recorded already
    c->AddReceivedReward(0);
    EXPECT_EQ(Data()->RewardReceived, (std::vector<int>{2, 0}));
    EXPECT_TRUE(c->QuestActive());
    c->AddReceivedReward(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(c->QuestActive());
    EXPECT_EQ(c->CurrentQuestTimer(), nullptr);
    ASSERT_NE(c->NextQuestTimer(), nullptr);
    EXPECT_EQ(c->NextQuestTimer()->RemainingTimeMs(), 5 * HourMs) << "to the next period's start";
    EXPECT_FALSE(loc->HOData()->CurrentMode->Contains(GUIModifier::RedReward));
    EXPECT_EQ(Data()->RewardReceived, (std::vector<int>{2, 0, 1})) << "kept for the period";

    c = Restart();
    EXPECT_FALSE(c->QuestActive()) << "a restart inside the completed period passes it over";
    ASSERT_NE(c->NextQuestTimer(), nullptr);
    EXPECT_EQ(c->NextQuestTimer()->RemainingTimeMs(), 5 * HourMs);
}

TEST_F(SquirrelQuestControllerTest, APlayerReachingTheLevelInsideAPeriodStartsAtOnce) {
    settings->DateTimeIntervals = {{now - HourMs, now + HourMs}};
    Profile()->SetExperience(XP(2));
    auto* c = Restart();
    EXPECT_FALSE(c->QuestActive());
    EXPECT_EQ(c->CurrentQuestTimer(), nullptr);
    EXPECT_EQ(c->NextQuestTimer(), nullptr);
    int started = 0;
    c->OnQuestStart.Add([&] { ++started; });
    Profile()->SetExperience(XP(3));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(c->QuestActive());
    EXPECT_NE(c->CurrentQuestTimer(), nullptr);
}

TEST_F(SquirrelQuestControllerTest, OnlyClassicTextModesGetTheRedRewardMode) {
    struct Case {
        const char* name;
        std::vector<SceneModifier> scene;
        std::vector<GUIModifier> gui;
        bool gets;
    };
    const std::vector<Case> cases{
        {"classic text", {SceneModifier::HOClassicGame}, {GUIModifier::TextMode}, true},
        {"classic picture", {SceneModifier::HOClassicGame}, {GUIModifier::PictureMode}, false},
        {"mirror text", {SceneModifier::HOMirrorGame}, {GUIModifier::TextMode}, false},
        {"has it already", {SceneModifier::HOClassicGame}, {GUIModifier::TextMode, GUIModifier::RedReward}, true},
    };
    std::vector<std::shared_ptr<LocationModel>> locs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto loc = HOLocation(static_cast<int>(i));
        ASSERT_NE(loc, nullptr) << i;
        auto mode = std::make_shared<SceneAndGUIModifier>();
        for (auto m : cases[i].scene) mode->Add(m);
        for (auto m : cases[i].gui) mode->Add(m);
        loc->HOData()->CurrentMode = mode;
        locs.push_back(loc);
    }
    auto* c = Restart();  // no period: waits
    c->AddModeToLocations();
    c->AddModeToLocations();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& g = locs[i]->HOData()->CurrentMode->GUIModifiers();
        EXPECT_EQ(std::count(g.begin(), g.end(), GUIModifier::RedReward), cases[i].gets ? 1 : 0) << cases[i].name;
    }
    c->RemoveModeFromLocations();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_FALSE(locs[i]->HOData()->CurrentMode->Contains(GUIModifier::RedReward)) << cases[i].name;
}

}  // namespace
