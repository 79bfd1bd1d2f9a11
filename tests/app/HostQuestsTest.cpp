#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "HostRunSupport.h"
#include "core/save/SaveFlag.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerModel.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "quests/StorylineData.h"
#include "support/TestSupport.h"

using namespace hosttest;
using State = QuestModel::QuestState;
namespace fs = std::filesystem;

// The demo's chain as a player meets it: the seed packet is the Greenhouse's prioritised reward, the met quest's window
// opens in the town and is closed, which pays the quest and starts its follow-up, whose window opens at once.
TEST(HostQuests, AutoplayWinsTheSeedPacketClosesTheQuestWindowsAndTheSaveHoldsTheChainMovedOn) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "90", "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* line : {"Autoplay: won Locations.Greenhouse", "Quest completed:GreenhouseSeeds",
                             "Loading asset complete(Succeeded): Marigold",
                             "Autoplay: turned the quest window to its end text with Next: GreenhouseSeeds",
                             "Autoplay: closed the quest window of GreenhouseSeeds",
                             "Autoplay: closed the quest window of GreenhouseBloom"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    const auto states =
        SavedQuestStates(data / "Saves/game.sav", {"GreenhouseSeeds", "GreenhouseBloom", "GreenhouseTea"});
    EXPECT_EQ(states[0], State::Dismissed);
    EXPECT_EQ(states[1], State::InProgress) << "its window was opened";
    EXPECT_EQ(states[2], State::New) << "the timed quest waits in its column";
    // Both opened windows showed their start texts, and the met quest's pad its stamp.
    bool read = WithSave(data / "Saves/game.sav", [](QuillmereCGS& state) {
        const auto storyline = state.GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        const auto seeds = storyline ? storyline->GetQuestData("GreenhouseSeeds") : nullptr;
        const auto bloom = storyline ? storyline->GetQuestData("GreenhouseBloom") : nullptr;
        if (!seeds || !bloom) return false;
        EXPECT_TRUE(seeds->StartMessageWasShown);
        EXPECT_TRUE(bloom->StartMessageWasShown);
        EXPECT_EQ(seeds->ConditionCompleteWasShown, std::vector<bool>{true});
        EXPECT_EQ(bloom->ConditionCompleteWasShown, std::vector<bool>{false});
        return true;
    });
    EXPECT_TRUE(read);
}

// Killed at random moments from the met quest's window starting to hide to the next save, the quest is
// Dismissed with its reward, or still Completed without it: never paid twice, never lost.
TEST(HostQuests, KilledAfterTheQuestWindowClosesTheQuestIsPaidOnceOrNotYet) {
    qmtest::TempDir base;
    const HostRun town = RunHost({"--data-dir", base.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(town.exitCode, 0) << town.out << town.err;
    // The same seeded play without a kill gives the wealth of a paid quest.
    const std::vector<std::string> play = {"--fast", "--seconds", "50", "--autoplay", "--seed", "7", "--verbose"};
    auto args = [&](const std::string& dir) {
        std::vector<std::string> a = {"--data-dir", dir};
        a.insert(a.end(), play.begin(), play.end());
        return a;
    };
    const std::string milestone = "Autoplay: closed the quest window of GreenhouseSeeds";
    const std::string won = "Autoplay: won Locations.Greenhouse, score ";
    qmtest::TempDir whole;
    fs::copy(base.path(), whole.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const WatchedRun ref = WatchHost(args(whole.path()), milestone, won, 1, -1);
    ASSERT_EQ(ref.marks, 1);
    const SaveFacts paid = ReadSave(whole / "Saves/game.sav");
    ASSERT_EQ(SavedQuestStates(whole / "Saves/game.sav", {"GreenhouseSeeds"})[0], State::Dismissed);
    const int reward = kSeedQuestCoins;

    // Within the span the watched run had from the close to its end: an optimised build ends it sooner, and a
    // run that ended before its kill narrows the span for the next ones.
    std::mt19937 rng(58);
    double span = ref.afterLast > 0 ? std::min(600.0, ref.afterLast) : 600.0;
    KillTally kills;
    for (int i = 0; i < 4; ++i) {
        qmtest::TempDir dir;
        fs::copy(base.path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const double ms = std::uniform_real_distribution<double>(0, span)(rng);
        const WatchedRun run = WatchHost(args(dir.path()), milestone, won, 1, ms);
        kills.Add(run.killed, "kill " + std::to_string(i) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
        if (!run.killed && run.marks > 0 && run.afterLast > 0) span = std::min(span, 0.9 * run.afterLast);
        if (!run.killed) continue;
        // The next start loads what the kill left and reaches the town, where the pending drops land and the
        // quest is met again if it was not yet; staying in the town, nobody closes its window (the airships it
        // taps pay their own coins, taken off below).
        const std::string logBefore = engine::files::ReadAll(dir / "output.log").value_or("");
        const HostRun next =
            RunHost({"--data-dir", dir.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
        ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
        const std::string save = dir / "Saves/game.sav";
        const State state = SavedQuestStates(save, {"GreenhouseSeeds"})[0];
        const SaveFacts after = ReadSave(save);
        const int wealth = after.coins + after.pendingCoins - AirshipCoinsPaid(LogSince(dir.path(), logBefore));
        if (state == State::Dismissed)
            EXPECT_EQ(wealth, paid.coins + paid.pendingCoins) << "kill " << i << " after " << ms << " ms";
        else {
            EXPECT_EQ(state, State::Completed) << "kill " << i << " after " << ms << " ms";
            EXPECT_EQ(wealth, paid.coins + paid.pendingCoins - reward) << "kill " << i << " after " << ms << " ms";
        }
    }
    kills.Report("between the quest window's close and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
}

// The completion quest counts the Greenhouse's wins from its start: one in the first run, kept in the
// location's statistics; the second run's win meets it, its window is closed, the counter goes with the quest.
TEST(HostQuests, TheCompletionQuestCountsAcrossRunsAndItsCounterGoesWithIt) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    auto counter = [&](std::optional<int>& out) {
        return WithSave(save, [&](QuillmereCGS& state) {
            const auto stats = state.GenericDataStorage()->GetData<HOStatisticsData>(HOStatisticsData::DataTypeName);
            if (!stats) return false;
            const int* c = stats->GetHOCompletionCount("Locations.Greenhouse")->CustomCounters.Find("GreenhouseTwice");
            out = c ? std::optional<int>(*c) : std::nullopt;
            return true;
        });
    };
    const HostRun first = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "90", "--autoplay"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    std::optional<int> count;
    ASSERT_TRUE(counter(count));
    EXPECT_EQ(count, std::optional<int>(1));
    EXPECT_EQ(SavedQuestStates(save, {"GreenhouseTwice"})[0], State::New);

    const HostRun second = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "90", "--autoplay"});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_NE(log.find("Autoplay: closed the quest window of GreenhouseTwice"), std::string::npos) << log;
    ASSERT_TRUE(counter(count));
    EXPECT_EQ(count, std::nullopt) << "removed at the dismissal";
    EXPECT_EQ(SavedQuestStates(save, {"GreenhouseTwice"})[0], State::Dismissed) << "paid";
}

// A player opens the seed packet's quest from the column and presses its pad's find button: the window closes
// and the map shows the Greenhouse's sector menu with the hint arrow (the screenshot pictures it).
TEST(HostQuests, AnItemPadsFindButtonShowsTheSectorMenuOfALocationHoldingTheItem) {
    qmtest::TempDir data;
    const std::string shot = data / "find.png";
    const HostRun run = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "10", "--script",
                                 qmtest::FixturePath("scripts/quest_pad_find.json"), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_NE(log.find("Item guide: the map shows a location holding Items.Keys.SeedPacket"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(shot));
}

// The hidden demo quest that shuts the Lighthouse runs at the first start: the next run's save holds the key
// item first among the location's needs and its lock timer linked to it.
TEST(HostQuests, TheDemoLockTaskKeysTheLighthouseAndStartsItsLockTimer) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--frames", "600", "--autoplay", "--town-only"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    bool read = WithSave(data / "Saves/game.sav", [](QuillmereCGS& state) {
        const auto lighthouse = state.GetModel<LocationModel>("Locations.Lighthouse");
        const auto record = lighthouse ? lighthouse->LocationData() : nullptr;
        if (!record) return false;
        if (record->ItemsNeeded.empty()) return false;
        EXPECT_EQ(record->ItemsNeeded.front()->ItemName, "Items.Keys.BrassKey");
        const std::string timer = lighthouse->LockTimerName();
        EXPECT_TRUE(lighthouse->GetDynamicModelData<TimerLinkData>(TimerLinkData::DataTypeName + timer))
            << timer << " is linked to the location";
        return true;
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(SavedQuestStates(data / "Saves/game.sav", {"LighthouseWatch"})[0], State::New);
}

namespace {

// What the first start's lock quest leaves in a save: the record's state, the key among the needs (how many
// times) and the lock timers of that name in the saved list.
struct LockFacts {
    bool loads = false;
    State state = State::Unknown;
    int keys = 0;
    int timers = 0;
    bool linked = false;
};

LockFacts ReadLock(const std::string& save) {
    LockFacts facts;
    facts.loads = WithSave(save, [&](QuillmereCGS& state) {
        const auto lighthouse = state.GetModel<LocationModel>("Locations.Lighthouse");
        const auto record = lighthouse ? lighthouse->LocationData() : nullptr;
        if (!record) return false;
        for (const auto& need : record->ItemsNeeded) facts.keys += need && need->ItemName == "Items.Keys.BrassKey";
        const std::string timer = lighthouse->LockTimerName();
        facts.linked = lighthouse->GetDynamicModelData<TimerLinkData>(TimerLinkData::DataTypeName + timer) != nullptr;
        if (const auto list =
                state.GenericDataStorage()->GetData<std::vector<std::shared_ptr<Timer>>>(TimerModel::ModelName))
            for (const auto& t : *list) facts.timers += t && t->Name() == timer;
        const auto storyline = state.GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        if (const auto quest = storyline ? storyline->GetQuestData("LighthouseWatch") : nullptr)
            facts.state = quest->State;
        return true;
    });
    return facts;
}

}  // namespace

// Killed while the lock quest becomes available at the first start and the game saves: a save that loads holds
// the quest's record together with its start tasks' effects, or neither; the next start ends with both, and
// one lock timer.
TEST(HostQuests, KilledWhileTheLockQuestStartsItsRecordAndItsEffectsAreSavedTogether) {
    const auto args = [](const std::string& dir) {
        return std::vector<std::string>{"--data-dir", dir,          "--fast",      "--frames",
                                        "600",        "--autoplay", "--town-only", "--verbose"};
    };
    const std::string milestone = "StartUpScene: the game was entered";
    const std::string never = "\x01 no won line in the town";
    // An unkilled run says how long the run goes on after the game is entered, on this machine and build.
    qmtest::TempDir whole;
    const WatchedRun ref = WatchHost(args(whole.path()), milestone, never, 1, -1);
    ASSERT_EQ(ref.marks, 1);
    const LockFacts full = ReadLock(whole / "Saves/game.sav");
    ASSERT_TRUE(full.loads);
    ASSERT_EQ(full.state, State::New);
    ASSERT_EQ(full.timers, 1);

    std::mt19937 rng(61);
    std::uniform_real_distribution<double> delay(0, std::max(1.0, 0.95 * ref.afterLast));
    int killed = 0;
    KillTally kills;
    for (int i = 0; i < 5; ++i) {
        qmtest::TempDir dir;
        const double ms = delay(rng);
        const WatchedRun run = WatchHost(args(dir.path()), milestone, never, 1, ms);
        kills.Add(run.killed, "kill " + std::to_string(i) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
        if (!run.killed) continue;
        ++killed;
        const std::string at = "kill " + std::to_string(i) + " after " + std::to_string(ms) + " ms";
        const std::string save = dir / "Saves/game.sav";
        if (fs::exists(save)) {
            const LockFacts left = ReadLock(save);
            if (left.loads) {
                const bool started = left.state == State::New;
                EXPECT_EQ(left.keys, started ? 1 : 0) << at;
                EXPECT_EQ(left.timers, started ? 1 : 0) << at;
                EXPECT_EQ(left.linked, started) << at;
            }
        }
        const HostRun next = RunHost(args(dir.path()));
        ASSERT_EQ(next.exitCode, 0) << at << "\n" << next.out << next.err;
        const LockFacts after = ReadLock(save);
        EXPECT_EQ(after.state, State::New) << at;
        EXPECT_EQ(after.keys, 1) << at;
        EXPECT_EQ(after.timers, 1) << at;
        EXPECT_TRUE(after.linked) << at;
    }
    kills.Report("between the game's entry and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    EXPECT_GT(killed, 0) << "no run was killed";
}

// The harbour festival's quest, its date window taken as passed: the player opens it from the quest column and
// taps the festival's postcard on its web-link pad, which opens the festival's page and meets the condition.
TEST(HostQuests, TheFestivalQuestsWebLinkPadOpensThePageAndIsMet) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun start =
        RunHost({"--data-dir", data.path(), "--fast", "--seconds", "20", "--autoplay", "--town-only"});
    ASSERT_EQ(start.exitCode, 0) << start.out << start.err;
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        const auto storyline = state.GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        const auto gate = storyline ? storyline->GetQuestData("FestivalGate") : nullptr;
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!gate || !info) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);  // past the avatar choice
        gate->State = State::Dismissed;
        return state.SaveToFile(save);
    }));
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing, ec);
    const std::string shot = data / "festival.png";
    const HostRun run = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "9", "--script",
                                 qmtest::FixturePath("scripts/web_link.json"), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_NE(log.find("Open URL: https://festival.quillmere.example/"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(SavedQuestStates(save, {"HarbourFestival"})[0], State::Completed);
    EXPECT_TRUE(WithSave(save, [](QuillmereCGS& state) {
        const auto flag = state.GenericDataStorage()->GetData<SaveFlag>("HarbourFestival_WebLinkCondition");
        return flag && flag->Flag;
    })) << "the opened page is saved";
}
