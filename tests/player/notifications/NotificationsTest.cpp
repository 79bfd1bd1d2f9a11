// The notifications scheduled while the player is away, in a world with a 60 s refill and 20 energy. The
// clock is the test's manual clock, local time equal to UTC, starting 2027-01-01 00:00.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "gui/common/OptionsData.h"
#include "online/PushManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTestSupport.h"

namespace {
using engine::services::LocalNotification;
using engine::services::LocalNotifications;

// Runs the player's reminders against a manual clock and compares the pending notifications with
// expected ids and delays. PlayerController schedules them on a pause or through
// SetupNotifications, and reaches PushManager through PlayerHooks, which the fixture points at its
// own component and later restores. A test sets the clock, energy and hooks it needs, starts the
// player and then schedules; a resume cancels everything. Clock times are in milliseconds but
// delays in seconds, hence the divisions by 1000.
constexpr std::int64_t H = 3600000;
constexpr std::int64_t Day = 24 * H;
// The number is in Unix milliseconds; kUnixEpochMs shifts it to the engine's own zero.
constexpr std::int64_t Midnight = engine::kUnixEpochMs + 1798761600000LL;  // 2027-01-01 00:00

// A gate with a fixed answer. Zero or fewer missing days means it is met; a positive number is
// handed out through the last output as the days still to wait.
class Gate : public ITimeGate {
public:
    explicit Gate(int missing) : missing_(missing) {}
    int DaysSinceFirstStart() const override { return 3; }
    bool GetDiffToComplete(const PlayingDays&, int& a, int& p, int& s) const override {
        a = p = 0;
        s = missing_;
        return missing_ <= 0;
    }

private:
    int missing_;
};

class Notifications : public qmtest::PlayerWorld {
protected:
    // saved_ has to be built here, before the body runs: its member initialisers copy the hooks as
    // they are at that moment, and the body then overwrites them.
    Notifications() : qmtest::PlayerWorld("economy"), saved_(std::make_unique<Saved>()) {
        auto settings = std::make_shared<Basalt::Settings>();
        settings->useLocalNotifications = true;
        InstancesManager::Container()->settings = settings;
        push_ = engine::GameObject::Create("Push")->AddComponent<PushManager>();
        PlayerHooks::createNotificationChannel = [this](auto c) { push_->CreateNotificationChannel(std::move(c)); };
        PlayerHooks::sendNotification = [this](auto n) { return push_->SendNotification(std::move(n)); };
        PlayerHooks::cancelAllNotifications = [this] { push_->CancelAllNotifications(); };
        // These three answers give nothing to schedule: no earlier start, no gates, no reset of
        // the daily tasks. A test replaces only the hook it is about.
        PlayerHooks::previousStartupTime = [] { return std::int64_t(0); };
        PlayerHooks::offerTimeGates = [] { return std::vector<std::shared_ptr<ITimeGate>>(); };
        PlayerHooks::dailyTasksPrevResetTime = [] { return std::int64_t(0); };
        OptionsData::SetNotificationEnabled(true);
        LocalNotifications::Reset();
        // Noon is far from the night hours, so short delays are not moved to the morning.
        At(12 * H);
    }
    // Several hooks capture this, so they must be replaced before the fixture is gone, or a later
    // call would reach a destroyed object.
    ~Notifications() override {
        saved_->Restore();
        LocalNotifications::Reset();
    }

    // Counts from Midnight, and the timers are updated at once so that they follow the jump of the
    // clock.
    void At(std::int64_t localMs) {
        static_cast<engine::ManualClock&>(app().clock()).SetUtcNowMs(Midnight + localMs);
        Timer::OnTimersUpdate();
    }
    static std::int64_t Now() { return Timer::CurSystemTime(); }
    PlayerInfoModel& Info() { return *Model<PlayerInfoModel>(PlayerInfoModel::Path); }
    PlayerController* Start() {
        auto* player = PlayerController::Instance();
        player->Init();
        return player;
    }
    // (id, delay) of every pending notification, in the order scheduled.
    static std::vector<std::pair<int, std::int64_t>> Pending() {
        std::vector<std::pair<int, std::int64_t>> out;
        for (const auto& n : LocalNotifications::Pending()) out.emplace_back(n.id, n.delaySeconds);
        return out;
    }
    using P = std::vector<std::pair<int, std::int64_t>>;

    PushManager* push_ = nullptr;

private:
    struct Saved {
        decltype(PlayerHooks::createNotificationChannel) c = PlayerHooks::createNotificationChannel;
        decltype(PlayerHooks::sendNotification) s = PlayerHooks::sendNotification;
        decltype(PlayerHooks::cancelAllNotifications) x = PlayerHooks::cancelAllNotifications;
        decltype(PlayerHooks::previousStartupTime) p = PlayerHooks::previousStartupTime;
        decltype(PlayerHooks::offerTimeGates) g = PlayerHooks::offerTimeGates;
        decltype(PlayerHooks::dailyTasksPrevResetTime) d = PlayerHooks::dailyTasksPrevResetTime;
        // The constructor leaves this hook alone, but the monster test replaces it, so it is saved
        // with the others.
        decltype(PlayerHooks::monsterSummonTimerName) m = PlayerHooks::monsterSummonTimerName;
        void Restore() {
            PlayerHooks::createNotificationChannel = c;
            PlayerHooks::sendNotification = s;
            PlayerHooks::cancelAllNotifications = x;
            PlayerHooks::previousStartupTime = p;
            PlayerHooks::offerTimeGates = g;
            PlayerHooks::dailyTasksPrevResetTime = d;
            PlayerHooks::monsterSummonTimerName = m;
        }
    };
    std::unique_ptr<Saved> saved_;
};

// 22:00 already belongs to the night and 9:00 no longer does; the minute before each has the
// opposite answer.
TEST_F(Notifications, NightIsFrom22To9) {
    for (const auto& [ms, night] : {std::pair{21 * H + 59 * 60000, false}, std::pair{22 * H, true},
                                    std::pair{8 * H + 59 * 60000, true}, std::pair{9 * H, false}})
        EXPECT_EQ(PlayerController::IsNightTime(Midnight + ms), night) << ms / 60000 << " min";
}

// The running countdown gives the first missing unit and each further one takes a full period. At
// 19 of 20 that is 50 s; at 10 of 20 it is 50 + 9 * 60 = 590 s.
TEST_F(Notifications, EnergyFullCountsTheCountdownAndThePeriodsStillMissing) {
    for (const auto& [energy, delay] : {std::pair{19, 50}, std::pair{10, 590}}) {
        Info().SetEnergy(energy);
        auto* player = Start();
        // Written after Start(), which sets the start time to now itself and would overwrite an
        // earlier value.
        Info().PreviousEnergyTimerStartTime = Now() - 10000;  // 50 s left of 60
        player->OnPause(true, false);
        EXPECT_EQ(Pending(), (P{{1, delay}})) << energy;
        EXPECT_EQ(LocalNotifications::Channels().size(), 5u);
        EXPECT_EQ(LocalNotifications::Pending().front().channel, "reminders");
        player->OnPause(false, false);
        EXPECT_TRUE(Pending().empty()) << "a resume cancels everything";
        EXPECT_TRUE(push_->ScheduledIds().empty());
        player->Dispose();
        BaseGameController::Create();
    }
}

// In the first case the bonus falls due at 23:30 and moves to 09:00, 21 hours after noon. In the
// second, at 01:00, bonus and offer both fall due at 02:00: the bonus takes 09:00, 8 hours away,
// and the offer follows 1800 s later.
TEST_F(Notifications, NightTimesMoveToTheMorningThirtyMinutesApart) {
    struct Case {
        const char* what;
        std::int64_t now, start;
        int gateMissingDays;
        P expected;
    };
    // The daily bonus is due a day after this session's start; the offer `missing` days after it.
    for (const Case& c :
         {Case{"bonus at 23:30: 09:00 next day", 12 * H, -Day + 23 * H + 30 * 60000, -1, {{7, 21 * H / 1000}}},
          Case{"bonus at 02:00, offer at 02:00: 09:00 and 09:30",
               1 * H,
               -Day + 2 * H,
               1,
               {{7, 8 * H / 1000}, {9, 8 * H / 1000 + 1800}}}}) {
        At(c.now);
        const std::int64_t start = Midnight + c.start;
        // Captured by value, as is missing below, because the hook stays set after this pass of
        // the loop has ended.
        PlayerHooks::previousStartupTime = [start] { return start; };
        const int missing = c.gateMissingDays;
        PlayerHooks::offerTimeGates = [missing] {
            // Present in both cases to show that a gate already met adds no notification.
            std::vector<std::shared_ptr<ITimeGate>> gates{std::make_shared<Gate>(-1)};  // met: none
            if (missing > 0) gates.push_back(std::make_shared<Gate>(missing));
            return gates;
        };
        // Full energy keeps the energy reminder out of the expected list.
        Info().SetEnergy(Info().GetCurrentMaxEnergy());
        auto* player = Start();
        player->SetupNotifications();
        EXPECT_EQ(Pending(), c.expected) << c.what;
        player->OnPause(false, false);
        player->Dispose();
    }
}

TEST_F(Notifications, AmuletsAreWarnedTenMinutesAndAnHourBeforeTheyEnd) {
    Info().SetEnergy(Info().GetCurrentMaxEnergy());
    auto* player = Start();
    auto a = Model<AmuletItemModel>("Items.Amulets.A");
    auto b = Model<AmuletItemModel>("Items.Amulets.B");
    a->LifeTime = 1800;
    b->LifeTime = 7200;
    ASSERT_TRUE(player->Modifiers()->UseAmulet(a));
    ASSERT_TRUE(player->Modifiers()->UseAmulet(b));
    player->SetupNotifications();
    // An hour before the end of a 30-minute amulet is already past, so only 1800 - 600 = 1200 s is
    // left for it. The 2-hour one gives 7200 - 600 = 6600 and 7200 - 3600 = 3600.
    EXPECT_EQ(Pending(), (P{{10, 1200}, {11, 6600}, {12, 3600}})) << "30 min: the 10-minute one only; 2 h: both";
    for (const auto& n : LocalNotifications::Pending()) EXPECT_EQ(n.channel, "amulets");
}

TEST_F(Notifications, TheMonsterAndTheDailyTasksShareAnIdAndOnlyTheFirstGoesOut) {
    Info().SetEnergy(Info().GetCurrentMaxEnergy());
    auto* player = Start();
    GameController::Instance()->AddMonsterToHistory("NPC.Troll");
    auto summon = std::make_shared<Timer>("TrollSummon", 300.f);
    // The timer must be in the registry, since the hook below hands over only its name.
    ASSERT_TRUE(BaseGameController::Instance()->AddTimer(summon));
    summon->Start();
    PlayerHooks::monsterSummonTimerName = [](const std::string& npc) {
        return npc == "NPC.Troll" ? std::string("TrollSummon") : std::string();
    };
    // A reset at this moment makes the tasks due a day from now under the same id. The later
    // request is dropped and does not replace the monster's 300 s.
    PlayerHooks::dailyTasksPrevResetTime = [] { return Now(); };
    player->SetupNotifications();
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending().front().id, 100);
    EXPECT_EQ(LocalNotifications::Pending().front().delaySeconds, 300) << "the monster's, not the tasks' day";
}

TEST_F(Notifications, SwitchedOffInTheOptionsNothingIsMade) {
    OptionsData::SetNotificationEnabled(false);
    // Low energy and, below, a session start of now would each call for a reminder, so an empty
    // list is due to the switch and not to a lack of reasons.
    Info().SetEnergy(3);
    auto* player = Start();
    PlayerHooks::previousStartupTime = [] { return Now(); };
    player->SetupNotifications();
    EXPECT_TRUE(LocalNotifications::Channels().empty());
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    OptionsData::SetNotificationEnabled(true);
}

// Doubled braces stand for plain ones, so "{{0}} {0}" gives "{0} Luck". An index with no argument,
// an unclosed brace or a stray closing one returns the whole text unchanged.
TEST(NotificationText, ABadPlaceholderLeavesTheTextAsItStands) {
    for (const auto& [text, out] : {std::pair{"{0} ends soon", "Luck ends soon"}, std::pair{"{{0}} {0}", "{0} Luck"},
                                    std::pair{"{1} ends", "{1} ends"}, std::pair{"{0", "{0"}, std::pair{"}", "}"}})
        EXPECT_EQ(PlayerController::FormatNotificationText(text, "Luck"), out) << text;
}

}  // namespace
