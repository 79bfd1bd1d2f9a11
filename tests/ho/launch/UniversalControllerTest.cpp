/*
 * Follows a location through the launcher from mounting and launch to a win, a failure or an exit
 * to the map. A win must carry the score into points, rating, rewards, statistics, analytics and
 * leaderboard, while a failure must leave the location's progress as it was. The end windows are
 * caught by the fixture, so a filled complete or fail means that the launcher asked for that
 * window. The order is mount, then Play, then close: without a running game the close calls do
 * nothing. Later tests cover the life of a mode, the drawing of reward slots, refused launches,
 * the energy given back and the mode icons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LaunchTestSupport.h"
#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "ho/HOStatisticsData.h"
#include "ho/launch/HOController.h"
#include "player/GameController.h"
#include "player/drops/DropController.h"

namespace {

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

// Builds a new object on every call. Tests compare modes by pointer, so two results with the same
// content still count as different modes.
std::shared_ptr<SceneAndGUIModifier> ClassicNightText() {
    auto mode = std::make_shared<SceneAndGUIModifier>();
    mode->Add(SM::HOClassicGame).Add(SM::HONightGame).Add(GM::TextMode);
    return mode;
}

// Keeps the order in which the parameters were added, so comparing the result checks their order
// as well as their names.
std::vector<std::string> Keys(const engine::services::AnalyticsEvent& e) {
    std::vector<std::string> keys;
    for (const auto& p : e.parameters) keys.push_back(p.key);
    return keys;
}

class UniversalControllerTest : public qmtest::LaunchWorld {
protected:
    // The clock steps first, because the registry's update is what carries the new time into the
    // play's timer.
    void Pass(float seconds) {
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
};

}  // namespace

TEST_F(UniversalControllerTest, WinAddsTheScoreAndHandsOutEveryReward) {
    auto location = Mount("Harbour", 300);
    location->HOData()->CurrentMode = ClassicNightText();
    launcher->SetHOSceneAndGUIModifier(ClassicNightText());
    auto profile = PlayerController::Instance()->PlayerInfo();
    const int rating = profile->TotalRating();
    std::vector<GameController::EventType> hub;
    // Other notifications may come through the same hub, so only those whose source is this
    // location are kept.
    GameController::Instance()->OnNotify.Add([&](engine::serial::Any source, GameController::EventType type) {
        if (source.As<LocationModel>() == location) hub.push_back(type);
    });
    auto game = Play(120);
    game->RunTimer();
    // These five seconds come back as "00:05" in the window data and as 5 in the "Game Time"
    // parameter.
    Pass(5);

    launcher->CloseGameFromWin();

    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->Points, 120);
    // 300 points from before plus the score of 120. The level below is looked up with this new
    // total.
    EXPECT_EQ(complete->Skill, 420);
    EXPECT_EQ(complete->Level, launcher->GetSkillLevel(420).Stars);
    EXPECT_EQ(complete->ObjCount, 11) << "the shipped skill levels list ten to twelve things";
    EXPECT_EQ(complete->TimeStr, "00:05");
    // The window gets a copy of the data from before the win, so it still holds 300 while the
    // location itself already has 420.
    EXPECT_EQ(complete->CopyHOData->Points, 300);
    EXPECT_EQ((std::pair{complete->Coins, complete->XP}), (std::pair{60, 30}));  // location level of 2 stars
    EXPECT_EQ(location->HOData()->Points, 420);
    EXPECT_EQ(profile->TotalRating(), rating + 120);

    const auto progression = Sent("Progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0].strings.at("Status"), "Complete");
    // The event carries the location's new total, not the 120 of this play.
    EXPECT_EQ(progression[0].floats.at("Score"), 420.f);
    const auto done = Sent("HOComplete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(Keys(done[0]), (std::vector<std::string>{"Location", "Mastery", "Anomalies", "Level", "Energy", "Coins",
                                                       "Crystals", "Objects Count", "Game Time"}));
    // The names are joined with a space after each one, the last included, and the scene modifiers
    // come before the GUI modifier.
    EXPECT_EQ(done[0].strings.at("Anomalies"), "HOClassicGame HONightGame TextMode ");
    EXPECT_EQ(done[0].floats.at("Game Time"), 5.f);

    std::vector<std::pair<std::string, int>> drops;
    for (const auto& d : DropController::Instance()->DropItems()) {
        // The drops start from the position that Mount passed along with the location.
        EXPECT_EQ(engine::Vector3(d->SourcePosition), (engine::Vector3{3, 4, 0})) << d->Name;
        drops.emplace_back(d->Name, d->Count);
    }
    // The dropped amounts match the 30 XP and 60 coins announced in the window, with XP first.
    EXPECT_EQ(drops,
              (std::vector<std::pair<std::string, int>>{{"Items.Resources.XP", 30}, {"Items.Resources.Coins", 60}}));
    // Statistics are kept under the full name "Locations.Harbour", while the leaderboard name is
    // built from the short "Harbour".
    EXPECT_EQ(launcher->HOStatistics()->GetHOCompletionCount("Locations.Harbour")->Total, 1);
    EXPECT_EQ(hub, std::vector<GameController::EventType>{GameController::EventType::HOCompleted});
    ASSERT_EQ(LocationLeaderboard::Calls().size(), 1u);
    EXPECT_EQ(LocationLeaderboard::Calls()[0].statistic, "Harbour_Leaderboard");
    EXPECT_EQ(LocationLeaderboard::Calls()[0].value, 420);

    // The same game ending again, or a failure after the win, changes nothing.
    complete.reset();
    launcher->CloseGameFromWin();
    launcher->CloseGameFromFail();
    EXPECT_FALSE(complete);
    EXPECT_FALSE(fail);
    EXPECT_EQ(location->HOData()->Points, 420);
}

TEST_F(UniversalControllerTest, LaunchSceneEventsAndGuardsOfTheEnd) {
    auto location = Mount("Harbour", 0);
    qmtest::QuietLog quiet;
    launcher->LaunchScene(false);
    // If this call did send an event, the list at the end would hold an extra "Completed".
    launcher->CloseGameFromWin();  // no game yet: nothing
    EXPECT_FALSE(complete);
    Play(10);
    launcher->CloseGameFromFail();
    ASSERT_TRUE(fail);
    EXPECT_EQ(fail->LocationName, "Harbour");
    // The failure ended the previous game, so a win needs a new one.
    Play(10);
    launcher->CloseGameFromWin();

    std::vector<std::string> events;
    for (const auto& e : Sent("LaunchScene")) {
        EXPECT_EQ(e.strings.at("GameType"), "HO");
        EXPECT_EQ(e.strings.at("Name"), "Harbour");
        events.push_back(e.strings.at("Event"));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Started", "Failed", "Completed"}));
}

TEST_F(UniversalControllerTest, AFailureKeepsPointsSlotsAndMode) {
    auto location = Mount("Harbour", 300);
    auto data = location->HOData();
    const auto mode = data->CurrentMode;
    // A copy of the slots, so a change made in place would be noticed; the mode above is kept as a
    // pointer and compared by identity.
    const auto slots = location->LocationData()->RewardsSlots;
    Play(50);
    launcher->CloseGameFromFail();
    ASSERT_TRUE(fail);
    EXPECT_EQ(fail->Skill, 300);
    // The next goal is worked out from the unchanged 300 points; the 50 scored in the failed play
    // are not added.
    EXPECT_EQ(fail->NextSkill, launcher->GetHighSkillPoints(300));
    EXPECT_EQ(fail->LocationFullName, "Locations.Harbour");
    EXPECT_EQ(data->Points, 300);
    EXPECT_EQ(data->CurrentMode, mode);
    EXPECT_EQ(location->LocationData()->RewardsSlots, slots);
    EXPECT_EQ(Sent("Progression").back().strings.at("Status"), "Fail");
}

TEST_F(UniversalControllerTest, ModeLivesItsLifeTimeOfWins) {
    auto location = Mount("Harbour", 0);
    auto data = location->HOData();
    struct Case {
        int lifeTime;
        int winsKeeping;  // wins after which the set mode is still the saved one
    };
    // With a life time of 1 the first win already replaces the mode. With 3 it survives wins 1 and
    // 2 and is replaced at the third.
    for (const Case& c : {Case{1, 0}, Case{3, 2}}) {
        auto set = ClassicNightText();
        data->CurrentMode = set;
        data->ModeLifeTime = c.lifeTime;
        // Runs one win past the last one that keeps the mode, so the final round is the one that
        // must replace it.
        for (int win = 1; win <= c.winsKeeping + 1; ++win) {
            launcher->MountLocationModel(location);
            Play(5);
            launcher->CloseGameFromWin();
            launcher->CompleteWindow.Reset();
            if (win <= c.winsKeeping)
                EXPECT_EQ(data->CurrentMode, set) << c.lifeTime << " win " << win;
            else
                EXPECT_NE(data->CurrentMode, set) << c.lifeTime << " win " << win;
        }
        // The mode that took over starts with a life time of one win.
        EXPECT_EQ(data->ModeLifeTime, 1);
    }

    // A failure or leaving keeps the mode for the next play.
    const auto kept = data->CurrentMode;
    Play(5);
    launcher->CloseGameFromFail();
    Play(5);
    qmtest::QuietLog quiet;
    launcher->ExitToMap(false);
    launcher->MountLocationModel(location);
    EXPECT_EQ(data->CurrentMode, kept);
}

TEST_F(UniversalControllerTest, RewardSlotsFollowTheDrawableCandidates) {
    auto location = Location("Harbour");
    auto data = location->LocationData();
    data->ContainingItems.clear();
    for (const char* name : {"Items.Test.A", "Items.Test.B", "Items.Test.C", "Items.Test.D"}) {
        auto item = Candidate(name);
        // At this percentage the draw rejects no candidate by chance, so the outcome depends on
        // the history alone.
        item->Percentage = 1.f;
        item->Prioritized = true;  // drawn by its own chance
        data->ContainingItems.push_back(item);
    }
    struct Case {
        int inHistory;
        std::vector<int> slots;
        bool orderKept;
    };
    // With two items in the history, two of the three slots are filled and the prepared order
    // stays. With three, all three slots are filled and the prepared order is used up and left
    // empty. -1 marks an empty slot, and item D, at index 3, is never drawn.
    for (const Case& c : {Case{2, {0, 1, -1, -1, -1}, true}, Case{3, {0, 1, 2, -1, -1}, false}}) {
        // The history belongs to a shared controller and would otherwise carry items over from the
        // case before.
        GameController::Instance()->ClearQuestItemsHistory();
        for (int i = 0; i < c.inHistory; ++i) GameController::Instance()->AddItemToHistory(*data->ContainingItems[i]);
        launcher->MountLocationAndSectorModelByLocationModel(location, {});
        location->HOData()->Points = 450;  // three slots
        data->FillUpPossibleSlots(true);
        // Copied before the draw, since FillUpRewardSlots may empty the list.
        const auto order = data->PossibleSlots;
        launcher->FillUpRewardSlots();
        std::vector<int> slots = data->RewardsSlots;
        // The order of the draw may vary, so the entries expected to be filled are sorted. An
        // empty slot among them would move to the front as -1 and fail the comparison.
        std::sort(slots.begin(), slots.begin() + c.inHistory);
        EXPECT_EQ(slots, c.slots) << c.inHistory;
        EXPECT_EQ(data->PossibleSlots == order, c.orderKept) << c.inHistory;
        EXPECT_EQ(data->PossibleSlots.empty(), !c.orderKept) << c.inHistory;
    }
}

TEST_F(UniversalControllerTest, WithoutALocationLevelNoSlotIsDrawn) {
    auto location = Mount("Harbour", 0);
    location->LocationLevels = std::make_shared<HOSettingsModel::LocationLevelsSettings>();
    auto data = location->LocationData();
    // A value set beforehand shows that the refused draw leaves the slots alone instead of
    // clearing them.
    data->RewardsSlots = {0, -1, -1, -1, -1};
    qmtest::QuietLog quiet;
    launcher->FillUpRewardSlots();
    EXPECT_EQ(data->RewardsSlots[0], 0);
    EXPECT_TRUE(log_.Contains("no current location level of Harbour"));
    Play(30);
    launcher->CloseGameFromWin();
    ASSERT_TRUE(complete);
    // With no level to read rewards from, a win still pays one coin and one XP.
    EXPECT_EQ((std::pair{complete->Coins, complete->XP}), (std::pair{1, 1}));
}

TEST_F(UniversalControllerTest, RefusedLaunchesAndTheEnergyGivenBack) {
    qmtest::QuietLog quiet;
    auto location = Mount("Harbour", 0);
    // A mounted location is not enough: without a game type the launch is refused, and the message
    // uses the full name.
    location->GameType = GameType::None;
    launcher->MountLocationModel(location);
    EXPECT_FALSE(launcher->LaunchScene(false));
    EXPECT_TRUE(log_.Contains("Sorry. Locations.Harbour is broken. :("));

    location->GameType = GameType::HO;
    launcher->MountLocationModel(location);
    launcher->UnMountModels();
    // Cleared so that the check below covers this one refused launch, which must not send a
    // "Started" event.
    engine::services::Analytics::ClearSent();
    EXPECT_FALSE(launcher->LaunchScene(false));
    EXPECT_TRUE(log_.Contains("CurrentLocationModel is null"));
    EXPECT_TRUE(engine::services::Analytics::Sent().empty());
    EXPECT_EQ(HOController::GetWayName(true), "Map_To_Tutorial");

    launcher->MountLocationModel(location);
    auto profile = PlayerController::Instance()->PlayerInfo();
    PlayerController::Instance()->Modifiers()->EnergyPrice = 1.5f;
    const int cost = UniversalController::GetLocationEnergyCost(location);
    // The price factor is applied before rounding to whole energy.
    EXPECT_EQ(cost, engine::mathf::RoundToInt(static_cast<float>(location->NeededEnergy()) * 1.5f));
    const int energy = profile->Energy();
    // Passing true returns the same cost, price factor included; with false no refund is asked
    // for.
    launcher->ExitToMap(true);
    EXPECT_EQ(profile->Energy(), energy + cost);
}

TEST_F(UniversalControllerTest, ModeIconsOfAClassicTextNightPlay) {
    struct Case {
        int points;
        std::vector<std::string> icons;
    };
    // The classic scene mode adds no icon of its own. At 300 points the level has a time limit,
    // which adds "TimeRemaining" at the end.
    for (const Case& c : {Case{0, {"HONightGame", "TextMode"}},  // one star: the level has no time
                          Case{300, {"HONightGame", "TextMode", "TimeRemaining"}}}) {
        Mount("Harbour", c.points);
        launcher->SetHOSceneAndGUIModifier(ClassicNightText());
        EXPECT_EQ(launcher->GetCurrentModesIcons(), c.icons) << c.points;
    }
}
