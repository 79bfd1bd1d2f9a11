// The player's analytics and backend records: level-ups, item income and the statistics sent once a frame.
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTestSupport.h"

namespace {
using engine::services::Analytics;

class PlayerRecords : public qmtest::PlayerWorld {
protected:
    PlayerRecords()
        : qmtest::PlayerWorld("economy"),
          saved_{PlayerHooks::backendLogged, PlayerHooks::setUserStatistic, PlayerHooks::setUserData} {
        PlayerHooks::backendLogged = [] { return true; };
        PlayerHooks::setUserStatistic = [this](const std::string& n, int) { sent.push_back(n); };
        PlayerHooks::setUserData = [this](const std::string& k, const std::string& v, bool) {
            sent.push_back("card:" + k);
            card[k] = v;
        };
        player = PlayerController::Instance();
        player->Init();
        Analytics::ClearSent();
    }
    ~PlayerRecords() override {
        engine::Application::SetPlaying(true);
        std::tie(PlayerHooks::backendLogged, PlayerHooks::setUserStatistic, PlayerHooks::setUserData) = saved_;
    }
    PlayerInfoModel& Info() { return *player->PlayerInfo(); }
    static std::vector<engine::services::AnalyticsEvent> Events(const std::string& name) {
        std::vector<engine::services::AnalyticsEvent> out;
        for (const auto& e : Analytics::Sent())
            if (e.name == name) out.push_back(e);
        return out;
    }
    static const engine::services::AnalyticsParameter* Param(const engine::services::AnalyticsEvent& e,
                                                             const std::string& key) {
        for (const auto& p : e.parameters)
            if (p.key == key) return &p;
        return nullptr;
    }

    PlayerController* player = nullptr;
    std::vector<std::string> sent;
    std::map<std::string, std::string> card;

private:
    std::tuple<decltype(PlayerHooks::backendLogged), decltype(PlayerHooks::setUserStatistic),
               decltype(PlayerHooks::setUserData)>
        saved_;
};

TEST_F(PlayerRecords, ValuesChangedInOneFrameReachTheBackendOnceAFrameLater) {
    Info().SetCoins(Info().Coins() + 5);
    Info().SetCrystals(Info().Crystals() + 1);
    EXPECT_TRUE(sent.empty()) << "not in the frame of the change";
    Frames(1);
    Frames(1);
    const std::vector<std::string> stats = {"Level",      "Experience", "Energy", "Crystals",
                                            "RoomRating", "Rating",     "Coins"};
    ASSERT_GE(sent.size(), stats.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 7), stats);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Coins"), 1) << "once";
    EXPECT_EQ(sent[7], "card:Level") << "then the card";
    EXPECT_EQ(sent.back(), "card:Coins");
    Frames(3);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Coins"), 1) << "nothing more without a change";
}

TEST_F(PlayerRecords, TheFirstLevelUpHasNoLeadTimeTheSecondTheHoursSince) {
    const auto settings = Info().Settings();
    Info().SetExperience(settings->GetXPForLevel(2));
    static_cast<engine::ManualClock&>(app().clock()).Advance(1800);  // half an hour
    Info().SetExperience(settings->GetXPForLevel(3));
    const auto ups = Events("LevelUP");
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(Param(ups[0], "LeadTime"), nullptr);
    ASSERT_NE(Param(ups[1], "LeadTime"), nullptr);
    EXPECT_NEAR(std::get<double>(Param(ups[1], "LeadTime")->value), 0.5, 1e-3);
    EXPECT_TRUE(log_.Contains("LevelUp: 3, Coins:"));
}

TEST_F(PlayerRecords, OutsidePlayALevelUpOnlyNotifiesTheHub) {
    int hub = 0;
    GameController::Instance()->OnNotify.Add(
        [&](const engine::serial::Any&, GameEventType t) { hub += t == GameEventType::PlayerParameterChanged; });
    engine::Application::SetPlaying(false);
    Info().SetExperience(Info().Settings()->GetXPForLevel(2));
    Frames(2);
    EXPECT_GT(hub, 0);
    EXPECT_TRUE(Events("LevelUP").empty());
    EXPECT_TRUE(sent.empty()) << "no backend call";
}

TEST_F(PlayerRecords, ItemIncomeCarriesTheActionOfItsOrigin) {
    using T = ResourceAnalytics::ItemType;
    player->SendNewItemAnalytic("Items.Amulets.A", 2, T::ScratchCard);
    player->SendNewItemAnalytic("Items.Amulets.A", 1, T::SpecialOfferQuest);
    const auto income = Events("ItemIncome");
    ASSERT_EQ(income.size(), 2u);
    EXPECT_EQ(std::get<std::string>(Param(income[0], "Action")->value), "");
    EXPECT_EQ(std::get<std::string>(Param(income[1], "Action")->value), "Buy");
    EXPECT_EQ(std::get<std::string>(Param(income[1], "ActionDetail")->value), "SpecialOfferQuest");
    EXPECT_EQ(income[0].parameters[0].key, "Name");
    for (const auto& [origin, action] :
         {std::pair{T::NPC, "RewardByWins"}, std::pair{T::Tutorial, "RewardByQuest"}, std::pair{T::Collection, "Use"},
          std::pair{T::Craft, "RewardByCraft"}, std::pair{T::DailyTasksMainRewards, "DailyTasksMainRewards"},
          std::pair{static_cast<T>(24), ""}})
        EXPECT_EQ(PlayerController::ItemIncomeAction(origin), action) << static_cast<int>(origin);
}

}  // namespace
