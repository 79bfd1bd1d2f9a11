// The push manager's local notifications as the plugin receives them, and its saved id list.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/state/GenericDataStorageModel.h"
#include "online/PushManager.h"
#include "online/platform/NativeSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerTestSupport.h"

namespace {
using engine::services::LocalNotifications;
using engine::services::PluginArgument;
using engine::services::PluginCall;

// Each test works on one push manager and reads what it did from the static notification fake,
// which is reset before and after. The manager's own id list lives apart from the fake, so
// resetting the fake does not free an id.
class PushManagerTest : public qmtest::PlayerWorld {
protected:
    PushManagerTest() {
        settings_ = std::make_shared<Basalt::Settings>();
        settings_->useLocalNotifications = true;
        // The settings go into the container before the manager is made. The fixture keeps the
        // same shared object, so a test can flip the switch afterwards and the manager sees it.
        InstancesManager::Container()->settings = settings_;
        LocalNotifications::Reset();
        push_ = MakePush();
    }
    ~PushManagerTest() override { LocalNotifications::Reset(); }
    // Init is called by hand after the component is added. Calling this a second time in a test
    // plays a restart: the new manager has to get its ids from the saved data.
    static PushManager* MakePush() {
        auto* push = engine::GameObject::Create("Push")->AddComponent<PushManager>();
        push->Init();
        return push;
    }
    static std::vector<PluginCall> Calls(const std::string& method) {
        std::vector<PluginCall> out;
        for (auto& c : LocalNotifications::Calls())
            if (c.method == method) out.push_back(c);
        return out;
    }
    std::shared_ptr<Basalt::Settings> settings_;
    PushManager* push_ = nullptr;
};
}  // namespace

TEST_F(PushManagerTest, ANotificationCrossesAsThePluginCallWithMillisecondsAndPackedColour) {
    EXPECT_TRUE(push_->SendNotification(7, "reminders", 3.5f, "Quillmere", "Come back", {255, 128, 0, 17}, true,
                                        "bell2", false, true, "app_icon"));
    const auto set = Calls("SetNotification");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].className, NativeSettings::notificationManagerClass);
    // The delay is rounded to whole seconds before it becomes milliseconds, so 3.5 gives 4 and
    // then 4000. The booleans cross as 1 or 0. The colour is red * 65536 + green * 256 + blue:
    // 16711680 + 32768 + 0 = 16744448, and the alpha of 17 is dropped.
    const std::vector<PluginArgument> expected = {7,
                                                  std::string("reminders"),
                                                  NativeSettings::activityClass,
                                                  std::int64_t{4000},
                                                  std::string("Quillmere"),
                                                  std::string("Come back"),
                                                  std::string("Come back"),
                                                  1,
                                                  0,
                                                  1,
                                                  std::string("app_icon"),
                                                  std::string("notify_icon_small"),
                                                  16744448,
                                                  std::string("bell2")};
    EXPECT_EQ(set[0].arguments, expected);
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].delaySeconds, 4);
}

TEST_F(PushManagerTest, DelaysRoundHalvesToEvenAndAnIdGoesOutOnce) {
    struct Case {
        float delay;
        std::int64_t ms;
    };
    std::int32_t id = 1;
    // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4, 0.5 to 0 and -1.5 to -2. The last
    // case also shows that a negative delay is passed on and not raised to zero.
    for (const Case& c : {Case{2.5f, 2000}, Case{3.5f, 4000}, Case{2.4f, 2000}, Case{0.5f, 0}, Case{-1.5f, -2000}}) {
        LocalNotifications::Reset();
        // Each case needs a new id, because the manager refuses one that it has already sent.
        ASSERT_TRUE(push_->SendNotification(id++, "common", c.delay, "T", "M"));
        const auto set = Calls("SetNotification");
        ASSERT_EQ(set.size(), 1u) << c.delay;
        EXPECT_EQ(std::get<std::int64_t>(set[0].arguments[3]), c.ms) << c.delay;
    }
    LocalNotifications::Reset();
    EXPECT_TRUE(push_->SendNotification(50, "common", 10, "T", "M", "bell1"));
    // The refusal goes by id alone: another delay and another message do not make it a new
    // notification, and the first one is not replaced.
    EXPECT_FALSE(push_->SendNotification(50, "common", 20, "T", "Other"));
    const auto set = Calls("SetNotification");
    ASSERT_EQ(set.size(), 1u);
    // This shorter overload has no colour or sound flag, so the manager fills them in: a given
    // sound name switches sound on, and the light is green.
    EXPECT_EQ(std::get<std::int32_t>(set[0].arguments[7]), 1) << "the sound form";
    EXPECT_EQ(std::get<std::int32_t>(set[0].arguments[12]), 0x00FF00) << "green";
}

TEST_F(PushManagerTest, CancelAllCancelsEachIdThenEverything) {
    push_->CancelAllNotifications();
    ASSERT_EQ(LocalNotifications::Calls().size(), 1u);
    EXPECT_EQ(LocalNotifications::Calls()[0].method, "CancelAll") << "even with no ids";

    // The largest id is sent in the middle, so MaxID cannot simply be the first or the last one.
    for (const int id : {3, 100, 7}) push_->SendNotification(id, "common", 60, "T", "M");
    EXPECT_EQ(push_->MaxID(), 100);
    // Drops the three send calls, so that the list below holds the cancels alone.
    LocalNotifications::Reset();
    push_->CancelAllNotifications();
    std::vector<std::string> seen;
    for (const auto& c : LocalNotifications::Calls())
        seen.push_back(c.method + (c.arguments.empty() ? "" : " " + std::to_string(std::get<int>(c.arguments[0]))));
    // The ids are cancelled in the order they were sent, not sorted, and the general cancel comes
    // last.
    EXPECT_EQ(seen, (std::vector<std::string>{"CancelNotification 3", "CancelNotification 100", "CancelNotification 7",
                                              "CancelAll"}));
    // With the list empty the maximum falls back to 0.
    EXPECT_EQ(push_->MaxID(), 0);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(PushManagerTest, SwitchedOffNothingIsSentOrKept) {
    settings_->useLocalNotifications = false;
    EXPECT_FALSE(push_->SendNotification(1, "common", 60, "T", "M"));
    EXPECT_TRUE(LocalNotifications::Calls().empty());
    // A refused id must not enter the list, or it would count as already sent once notifications
    // are switched on again.
    EXPECT_TRUE(push_->ScheduledIds().empty());
}

TEST_F(PushManagerTest, ChannelsCrossWithPackedColourAndFlags) {
    push_->CreateNotificationChannel("amulets", "Amulets", "When amulets end", 3, true, {0, 0, 255, 255}, false,
                                     "bell2");
    push_->DeleteNotificationChannel("old");
    const auto calls = LocalNotifications::Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The colour {0, 0, 255} packs to 255, its alpha left out, and the two flags cross as 1 and 0.
    EXPECT_EQ(calls[0].arguments,
              (std::vector<PluginArgument>{std::string("amulets"), std::string("Amulets"),
                                           std::string("When amulets end"), 3, 1, 255, 0, std::string("bell2")}));
    EXPECT_EQ(calls[1].method, "DeleteNotificationChannel");
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].lightColor.b, 255);
}

TEST_F(PushManagerTest, IdsSurviveASaveAndADamagedListIsReplaced) {
    push_->SendNotification(9, "common", 60, "T", "M");
    push_->SendNotification(12, "common", 60, "T", "M");
    Reload();
    auto* again = MakePush();
    // The list comes back in sending order, and the restarted manager still refuses an id from it.
    EXPECT_EQ(again->ScheduledIds(), (std::vector<std::int32_t>{9, 12}));
    EXPECT_FALSE(again->SendNotification(9, "common", 60, "T", "M")) << "still out since the last cancel";

    ExpectErrors();
    // A text is stored where the id list belongs. The next manager must log this and start with an
    // empty list instead of failing in Init.
    state_->GenericDataStorage()->Set(PushManager::ScheduledNotificationsKey,
                                      engine::serial::Any::Box(std::string("x")));
    auto* fresh = MakePush();
    EXPECT_TRUE(fresh->ScheduledIds().empty());
    EXPECT_TRUE(log_.Contains("PushManager.ScheduledNotifications is not a list of ids"));
}
