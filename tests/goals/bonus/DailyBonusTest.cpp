// The daily bonus calendar over the shipped world with rewards of the test's own: the calendar day from the
// first start, the page of seven cells and the saved order, the states of the days and the videos for missed
// ones, the one-time collection, the two ways in and the settings' faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/timers/Timer.h"
#include "goals/bonus/DailyBonusWindowController.h"
#include "online/GamePlayingStatsData.h"
#include "platform/engine/physics/Collider.h"
#include "platform/services/Analytics.h"
#include "platform/services/PublisherBridge.h"
#include "player/StartUpWindows.h"
#include "player/windows/BoughtWindowViewController.h"
#include "quests/QuestTestSupport.h"
#include "store/ads/AdsManager.h"
#include "support/TestSupport.h"

namespace {

using engine::services::Analytics;
using engine::services::PublisherBridge;
using S = DailyBonusDayView::States;
// One day in milliseconds: 24 * 60 * 60 * 1000.
constexpr std::int64_t DayMs = 86400000;
const std::string CoinsPath = "Items.Resources.Coins", CrystalsPath = "Items.Resources.Crystals";

// Builds a game world whose bonus settings hold the test's own rewards and whose first start is
// chosen by the test. A test calls Begin first, then sets the first start, then opens the
// calendar, since Begin loads the world and installs the hook that answers with firstStart_.
class DailyBonus : public questtest::QuestWorld {
protected:
    DailyBonus() {
        PublisherBridge::Reset();
        for (const char* f : {"GUI/Bonus/DailyBonusWindow.json", "CoreManagers/AdsManager.json"}) Copy(f);
    }
    ~DailyBonus() override {
        // The hook installed by Begin captures this fixture and is held in static state, so it
        // must be replaced before the fixture goes away.
        PlayerHooks::firstStartupTime = savedFirstStart_;
        PublisherBridge::Reset();
    }
    // The world with these rewards (coins or crystals and a count), the controllers started.
    void Begin(const std::vector<std::pair<std::string, int>>& rewards) {
        // The settings are patched before Load, so the world is built with these rewards. An empty
        // list leaves an empty "Descriptions" array, which one test needs.
        PatchWorld([&](nlohmann::json& w) {
            auto& node = w["nestedData"]["Settings"]["nestedData"]["DailyBonus"];
            node["Descriptions"] = nlohmann::json::array();
            for (const auto& [path, count] : rewards)
                node["Descriptions"].push_back({{"Day", 1}, {"Item", {{"ItemName", path}, {"Count", count}}}});
        });
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GC()->Init();
        PlayerController::Instance()->Init();
        Step(3);
        // Reads firstStart_ at each call, so a test can move the first start between two openings
        // without loading the world again.
        PlayerHooks::firstStartupTime = [this] { return firstStart_; };
    }
    // With available false the provider list stays empty and there is no video to show. The
    // providers are initialised again after the list changes, and the answer is what the bridge
    // gives to a video request.
    void Videos(bool available, const std::string& answer = "Success") {
        auto* ads = InstancesManager::AdsManager();
        ads->VideoProvidersPriority.clear();
        if (available) ads->VideoProvidersPriority = {"QuickSDK"};
        ads->InitProviders();
        PublisherBridge::SetVideoAnswer(answer);
    }
    // The first start `days` calendar days before the frame's clock, at the same hour.
    void FirstStartDaysAgo(int days) { firstStart_ = Timer::CurSystemTime() - days * DayMs; }
    // Returns null if no window was created or its view is of another type. Otherwise it steps
    // frames until the window is visible, so callers can press and read it at once.
    DailyBonusWindowController* Open(bool fromStart) {
        auto ref = wm_->CreateWindow(std::make_shared<DailyBonusWindowStarter>(fromStart));
        auto* w = ref ? dynamic_cast<DailyBonusWindowController*>(ref->View()) : nullptr;
        if (!w) return nullptr;
        w->Show();
        StepUntil([&] { return w->State() == ViewController::WindowState::Visible; });
        return w;
    }
    // Writes each cell as day, colon and state with a space after it, such as "1:Done 2:Ads ", so
    // a whole page can be compared as one string. The trailing space belongs to the expected text.
    static std::string States(DailyBonusWindowController* w) {
        std::string out;
        for (auto& d : w->Days) {
            auto* cell = d.Get();
            out += std::to_string(cell->Model()->Day) + ":" + Name(cell->State()) + " ";
        }
        return out;
    }
    static std::string Name(S s) { return DailyBonusDayView::StateName(s); }
    // The index counts from zero within the page, so on the first page cell k shows day k + 1.
    static DailyBonusDayView* Cell(DailyBonusWindowController* w, int k) { return w->Days[std::size_t(k)].Get(); }
    static bool RewardButton(DailyBonusWindowController* w) { return w->GetRewardButtonRoot.Get(w)->activeSelf(); }
    std::shared_ptr<PlayerInfoModel> Player() { return PlayerController::Instance()->PlayerInfo(); }
    // Keeps the two kinds of advertising event and writes each as its name followed by key=value
    // pairs in the order sent. Numbers are cut to whole ones, so a level reads "3" and not
    // "3.000000".
    std::vector<std::string> Ads() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Sent())
            if (e.name == "Advertisment" || (e.isAttribution && e.name == "AdView")) {
                std::string line = e.name;
                for (const auto& p : e.parameters)
                    line += " " + p.key + "=" +
                            (std::holds_alternative<std::string>(p.value)
                                 ? std::get<std::string>(p.value)
                                 : std::to_string(static_cast<int>(std::get<double>(p.value))));
                out.push_back(line);
            }
        return out;
    }

    std::int64_t firstStart_ = 0;
    // Initialised before the constructor body and before Begin, so it holds the hook that was in
    // place when the test started.
    decltype(PlayerHooks::firstStartupTime) savedFirstStart_ = PlayerHooks::firstStartupTime;
};

// The order data refers to these by index: 0 is 100 coins, 1 is 5 crystals and 2 is 7 coins.
const std::vector<std::pair<std::string, int>> ThreeRewards = {{CoinsPath, 100}, {CrystalsPath, 5}, {CoinsPath, 7}};

}  // namespace

TEST(DailyBonusDays, CalendarDaysNotSpansOfHours) {
    // A whole number of days since the epoch falls exactly on a midnight, so offsets from it place
    // each case on a known calendar day.
    const std::int64_t midnight = 739000LL * DayMs, minute = 60000;
    struct Case {
        const char* label;
        std::int64_t first, now;
        int day;
    };
    // The day is the difference between two calendar day numbers, not elapsed time divided by 24
    // hours. Eleven minutes across midnight already count as 1. Four minutes back across midnight
    // count as -1, where dividing the span and cutting it would give 0.
    for (const Case& c :
         {Case{"same moment", midnight + 5 * minute, midnight + 5 * minute, 0},
          Case{"later the same day", midnight, midnight + DayMs - 1, 0},
          Case{"a minute after the next midnight", midnight + DayMs - 10 * minute, midnight + DayMs + minute, 1},
          Case{"a full day less a minute, next calendar day", midnight + 2 * minute, midnight + DayMs + minute, 1},
          Case{"eight days on", midnight + 3 * minute, midnight + 8 * DayMs, 8},
          Case{"clock set back a day", midnight + 3 * minute, midnight - minute, -1},
          Case{"clock set back three days", midnight, midnight - 3 * DayMs + minute, -3}})
        EXPECT_EQ(DailyBonusWindowController::CurrentDay(c.first, c.now), c.day) << c.label;
}

TEST_F(DailyBonus, TheFirstDayShowsOnlyFutureDaysAndTheNextDayOneIsCurrent) {
    Begin(ThreeRewards);
    FirstStartDaysAgo(0);
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Days.size(), 7u);
    EXPECT_EQ(w->curDay, 0);
    EXPECT_EQ(States(w), "1:Future 2:Future 3:Future 4:Future 5:Future 6:Future 7:Future ");
    EXPECT_FALSE(RewardButton(w));
    // Called directly although the button is hidden, to show that the handler itself collects
    // nothing when no day is due.
    w->GetRewardClick();
    EXPECT_TRUE(Player()->DailyBonusGot.empty());
    w->Close();
    Step(30);

    // One minute past the next midnight of the local clock (the frame's clock sample, as the game controller
    // takes it).
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTime();
    // The rest of today plus one minute, turned from milliseconds into the seconds that Advance
    // takes. At 23:00 this would be 3600 + 60 = 3660 seconds.
    app().clock().Advance(double(DayMs - now % DayMs + 60000) / 1000.0);
    // CurSystemTime returns a stored sample, so the advanced clock does not show until the sample
    // is taken again.
    Timer::OnTimersUpdate();
    EXPECT_EQ(Timer::CurSystemTime() % DayMs, 60000);
    w = Open(false);
    ASSERT_NE(w, nullptr);
    // The first start has not moved; crossing midnight alone turns day 0 into day 1.
    EXPECT_EQ(w->curDay, 1);
    EXPECT_EQ(States(w), "1:Current 2:Future 3:Future 4:Future 5:Future 6:Future 7:Future ");
    EXPECT_TRUE(RewardButton(w));
}

TEST_F(DailyBonus, PagesOfSevenAndTheOrderGrowsByShuffledBatches) {
    Begin(ThreeRewards);
    const auto model = DailyBonusModel::Get();
    ASSERT_NE(model, nullptr);
    FirstStartDaysAgo(7);
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(States(w), "1:Ads 2:Ads 3:Ads 4:Ads 5:Ads 6:Ads 7:Current ");
    // Declared with plain auto, so this is a copy. The later comparison therefore sees the order
    // as it was before it grew.
    auto order = model->OrderData();
    ASSERT_EQ(order.size(), 7u);
    // The first pass over the rewards keeps their listed order, and shuffling begins with the
    // entries after it.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{0, 1, 2}));
    std::vector<int> rest(order.begin() + 3, order.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{0, 0, 1, 2})) << "days 4 to 7: a shuffle of 0, 1, 2, 0";
    for (int k = 0; k < 7; ++k) {
        const auto& item = Cell(w, k)->Model()->Item;
        ASSERT_TRUE(item);
        EXPECT_EQ(item->ItemName, ThreeRewards[std::size_t(order[std::size_t(k)])].first) << "day " << k + 1;
    }
    w->Close();
    Step(30);

    FirstStartDaysAgo(8);
    w = Open(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->curDay, 8);
    // Pages hold seven days, so day 8 is (8 - 1) / 7 = page 1, which starts at day 8. The missed
    // days of the page before are not shown.
    EXPECT_EQ(States(w), "8:Current 9:Future 10:Future 11:Future 12:Future 13:Future 14:Future ");
    const auto grown = model->OrderData();
    ASSERT_EQ(grown.size(), 14u);
    EXPECT_EQ(std::vector<int>(grown.begin(), grown.begin() + 7), order) << "drawn days keep their rewards";
    std::vector<int> batch(grown.begin() + 7, grown.end());
    std::sort(batch.begin(), batch.end());
    // Positions 7 to 13 modulo 3 are 1, 2, 0, 1, 2, 0, 1. The batch is sorted before comparing
    // because its order is random.
    EXPECT_EQ(batch, (std::vector<int>{0, 0, 1, 1, 1, 2, 2})) << "positions 7..13 mod 3";

    // The order is saved with the game and read back as it was.
    Reload();
    // The model is fetched again because the variable above still refers to the one from before
    // the reload.
    EXPECT_EQ(DailyBonusModel::Get()->OrderData(), grown);
}

TEST_F(DailyBonus, MissedDaysComeBackByVideoAndOneCollectionGrantsEachDayOnce) {
    Begin(ThreeRewards);
    Videos(true);
    // Day 1 is collected and today is day 4, which leaves days 2 and 3 as the missed ones.
    Player()->DailyBonusGot = {1};
    FirstStartDaysAgo(4);
    auto* w = Open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(States(w), "1:Done 2:Ads 3:Ads 4:Current 5:Future 6:Future 7:Future ");
    for (int k = 0; k < 7; ++k) {
        auto* collider = Cell(w, k)->gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->enabled(), k == 1 || k == 2) << "only Ads days take taps; day " << k + 1;
    }
    // Taps on other days change nothing.
    for (const int k : {0, 3, 4}) Cell(w, k)->OnClickEventListener();
    EXPECT_EQ(States(w), "1:Done 2:Ads 3:Ads 4:Current 5:Future 6:Future 7:Future ");

    // Drops events sent while the world was starting, so the exact list below holds those of the
    // two videos alone.
    Analytics::ClearSent();
    PublisherBridge::SetVideoAnswer("Fail");
    Cell(w, 1)->OnClickEventListener();
    // The answer to a video request is waited for over frames, and the cell's state is settled
    // once it stops waiting.
    StepUntil([&] { return !Cell(w, 1)->WaitingForAd(); }, 10);
    EXPECT_EQ(Cell(w, 1)->State(), S::Ads) << "an unwatched video leaves the day missed";
    PublisherBridge::SetVideoAnswer("Success");
    Cell(w, 1)->OnClickEventListener();
    StepUntil([&] { return !Cell(w, 1)->WaitingForAd(); }, 10);
    const std::string level = std::to_string(Player()->Level());
    // Each attempt sends one event when it starts and another with its result. AdView is added
    // only for the video that was watched to the end.
    EXPECT_EQ(Ads(), (std::vector<std::string>{
                         "Advertisment AdType=Rewarded Location=DailyBonus Level=" + level,
                         "Advertisment AdType=Rewarded Location=DailyBonus Level=" + level + " Result=False",
                         "Advertisment AdType=Rewarded Location=DailyBonus Level=" + level,
                         "Advertisment AdType=Rewarded Location=DailyBonus Level=" + level + " Result=True",
                         "AdView AdType=Rewarded Placement=DailyBonus Mediation=Appodeal"}));
    EXPECT_EQ(Cell(w, 1)->State(), S::DoneAds);
    // Without a video to be had the day comes back at once.
    Videos(false);
    Cell(w, 2)->OnClickEventListener();
    EXPECT_EQ(States(w), "1:Done 2:DoneAds 3:DoneAds 4:Current 5:Future 6:Future 7:Future ");

    // Day 4 is the first shuffled position, so its reward differs from run to run. The expected
    // sums are worked out from the saved order, where day d sits at index d - 1.
    const auto order = DailyBonusModel::Get()->OrderData();
    int coins = 0, crystals = 0;
    for (const int day : {2, 3, 4}) {
        const auto& [path, count] = ThreeRewards[std::size_t(order[std::size_t(day - 1)])];
        (path == CoinsPath ? coins : crystals) += count;
    }
    const int coinsBefore = Player()->Coins(), crystalsBefore = Player()->Crystals();
    ASSERT_TRUE(RewardButton(w));
    w->GetRewardClick();
    // One press collects today together with the two days won back, and the already collected day
    // 1 is not entered twice.
    EXPECT_EQ(Player()->DailyBonusGot, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Player()->Coins(), coinsBefore + coins);
    EXPECT_EQ(Player()->Crystals(), crystalsBefore + crystals);
    EXPECT_EQ(wm_->GetAllWindows("BoughtWindow_BoughtWindow", false).size(), 1u) << "one received-items window";
    auto* bought = BoughtWindowViewController::Instance();
    ASSERT_NE(bought, nullptr);
    // One item for each of days 2, 3 and 4, even if two of them give the same resource.
    EXPECT_EQ(bought->Items.size(), 3u);
    EXPECT_EQ(bought->ResourceOrigin, ResourceAnalytics::ItemType::DailyBonus);
    EXPECT_EQ(States(w), "1:Done 2:Done 3:Done 4:Done 5:Future 6:Future 7:Future ");
    EXPECT_FALSE(RewardButton(w)) << "nothing is left to collect";

    // A second press, or a cell turned collectable again, grants nothing and records nothing twice.
    w->GetRewardClick();
    // Forces the cell of the collected day 4 back to a collectable state. The record of collected
    // days must still stop a second grant.
    Cell(w, 3)->SetState(S::Current);
    w->GetRewardClick();
    EXPECT_EQ(Player()->DailyBonusGot, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Player()->Coins(), coinsBefore + coins);
    EXPECT_EQ(Player()->Crystals(), crystalsBefore + crystals);

    // The calendar leaves with the received-items window.
    engine::Ref<DailyBonusWindowController> calendar(w);
    // The calendar is watched through a Ref because closing may destroy it, and a plain pointer
    // could not be asked afterwards. Either being gone or no longer being visible satisfies the
    // check.
    bought->Close();
    Step(60);
    EXPECT_FALSE(calendar && calendar->State() == ViewController::WindowState::Visible);
}

TEST_F(DailyBonus, FromTheStartUpNoCloseAndNoBackKeyFromTheBankBoth) {
    Begin(ThreeRewards);
    FirstStartDaysAgo(2);
    // On day 2 there is a reward to collect, and that is what keeps the window from being
    // dismissed when it comes from the start-up.
    for (const bool fromStart : {true, false}) {
        auto* w = Open(fromStart);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->fromStart, fromStart);
        EXPECT_EQ(w->closeButton.Get(w)->activeSelf(), !fromStart) << fromStart;
        engine::Ref<DailyBonusWindowController> alive(w);
        w->OnBackButton();
        Step(30);
        // The back key closes the calendar opened from the bank and leaves the start-up one
        // visible. The latter is then closed by a direct call, so the next pass begins without it.
        EXPECT_EQ(alive && alive->State() == ViewController::WindowState::Visible, fromStart) << fromStart;
        if (alive) alive->Close();
        Step(30);
    }
    // Nothing to collect from the start-up: the close button is the way out.
    FirstStartDaysAgo(0);
    auto* w = Open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->closeButton.Get(w)->activeSelf());
}

TEST_F(DailyBonus, AFramedDayHasTheEightWayOutlineAndNoShadow) {
    Begin(ThreeRewards);
    Videos(false);
    FirstStartDaysAgo(2);
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    // With no video to be had, the tap wins day 1 back at once. The page then has a won-back day,
    // today and a future day for the three label checks.
    Cell(w, 0)->OnClickEventListener();
    using L = engine::ui::UILabel;
    for (const auto& [k, framed] : {std::pair{0, true}, {1, true}, {2, false}}) {
        auto* label = Cell(w, k)->Day.Get(Cell(w, k));
        EXPECT_EQ(label->outlineStyle, framed ? L::OutlineStyle::Outline8 : L::OutlineStyle::None) << k;
        EXPECT_EQ(label->shadowStyle, framed ? L::ShadowStyle::None : L::ShadowStyle::Shadow) << k;
    }
    EXPECT_TRUE(Cell(w, 0)->FrameDone.Get(Cell(w, 0))->activeSelf());
    EXPECT_TRUE(Cell(w, 1)->FrameCurrent.Get(Cell(w, 1))->activeSelf());
}

TEST_F(DailyBonus, AClockSetBackShowsPageZeroAllFutureButCollectedDays) {
    Begin(ThreeRewards);
    Player()->DailyBonusGot = {2};
    FirstStartDaysAgo(-3);
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->curDay, -3);
    // A negative day number still gives the first page and not a page before it. Collected days
    // stay Done even though they now lie in the future.
    EXPECT_EQ(States(w), "1:Future 2:Done 3:Future 4:Future 5:Future 6:Future 7:Future ");
    EXPECT_FALSE(RewardButton(w));
}

TEST_F(DailyBonus, SettingsWithoutDescriptionsOpenNoCalendar) {
    Begin({});
    qmtest::LogCapture log;
    EXPECT_FALSE(DailyBonusWindowStarter::canOpen());
    EXPECT_TRUE(log.Contains("has no descriptions")) << "logged";
    // Rewards are drawn by position modulo the number of descriptions, so an empty list has to be
    // handled before that division.
    EXPECT_TRUE(DailyBonusModel::Get()->GetDaysList(0, 7).empty()) << "no division by zero";
    auto* stats = GC()->GameStats.get();
    ASSERT_NE(stats, nullptr);
    // Asks for the window as the start-up would, so the null result below comes from the missing
    // descriptions and not from an unset flag.
    stats->NeedToShowDailyBonus = true;
    EXPECT_EQ(PlayerController::Instance()->ProcessDailyBonusWindow(), nullptr);
    EXPECT_TRUE(wm_->GetAllWindows("Bonus_DailyBonusWindow", false).empty());
}

TEST_F(DailyBonus, AnOrderEntryOutsideTheDescriptionsLeavesItsDayEmpty) {
    Begin(ThreeRewards);
    const auto model = DailyBonusModel::Get();
    // Creates the order first, so that there is a stored list to overwrite. The pointer fetched
    // next reaches the live data, and writing through it changes what the window reads.
    model->MakeOrderData();
    auto attached = model->GetDynamicModelData<std::vector<int>>(DailyBonusModel::OrderDataPath);
    ASSERT_NE(attached, nullptr);
    *attached = {0, 9, -1, 2, 1, 0, 1};
    qmtest::LogCapture log;
    FirstStartDaysAgo(3);
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    // With three rewards the valid indexes are 0 to 2, so 9 and -1 are the two faulty entries.
    // They stand at positions 1 and 2, which are days 2 and 3.
    EXPECT_EQ(log.Count("the day stays empty"), 2);
    EXPECT_FALSE(Cell(w, 1)->Model()->Item);
    EXPECT_FALSE(Cell(w, 2)->HasReward()) << "day 3 is today but has nothing to give";
    w->GetRewardClick();
    // A day without a reward is not entered as collected, even when it is today.
    EXPECT_TRUE(Player()->DailyBonusGot.empty());
}

TEST_F(DailyBonus, TheCalendarReadsTheStatisticsRecordsFirstStart) {
    Begin(ThreeRewards);
    // Undoes the replacement made by Begin, so the first start comes through the original hook and
    // has to match the value set in the statistics record.
    PlayerHooks::firstStartupTime = savedFirstStart_;
    auto* stats = GC()->GameStats.get();
    ASSERT_NE(stats, nullptr);
    stats->FirstStartupTime = Timer::CurSystemTime() - 2 * DayMs;
    auto* w = Open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->firstStartupTime, stats->FirstStartupTime);
    EXPECT_EQ(w->curDay, 2);
}
