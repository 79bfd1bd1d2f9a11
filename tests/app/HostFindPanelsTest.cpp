// The host's autoplay in the find panels' modes, from a save whose demo location holds the mode: the
// mixed-letter mode's first-use message is closed as a player does, once; red finds drop the event item; the
// falling-letters, silhouette, differences and morph panels each carry a play to its win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOConstructor.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using hosttest::Has;
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

// Whether the saved profile records the display mode's message as shown; false when unreadable.
bool Flagged(const std::string& save, SceneAndGUIModifier::GUIModifier mode) {
    bool flagged = false;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto profile = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!profile) return false;
        const auto& list = profile->GUIModifierInfoWasShown;
        flagged = std::count(list.begin(), list.end(), static_cast<int>(mode)) == 1;
        return true;
    });
    return flagged;
}

// A player past the avatar choice whose save gives the demo location the classic scene with `modes`; false
// when the save cannot be written.
bool SeedModes(const qmtest::TempDir& data, std::initializer_list<SceneAndGUIModifier::GUIModifier> modes) {
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    if (fresh.exitCode != 0) return false;
    const std::string save = data / "Saves/game.sav";
    return WithSave(save, [&](QuillmereCGS& state) {
        auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        auto record = location ? location->HOData() : nullptr;
        if (!record) return false;
        record->CurrentMode = std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOClassicGame);
        for (auto m : modes) record->CurrentMode->Add(m);
        record->ModeLifeTime = 5;
        return state.SaveToFile(save);
    });
}

// The save's scene-mode first-use flag; false when unreadable.
bool SceneFlagged(const std::string& save, SceneAndGUIModifier::SceneModifier mode) {
    bool flagged = false;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto profile = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!profile) return false;
        const auto& list = profile->SceneModifierInfoWasShown;
        flagged = std::count(list.begin(), list.end(), static_cast<int>(mode)) == 1;
        return true;
    });
    return flagged;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(HostRun, AutoplayClosesTheMixedLetterMessageOnceAndWins) {
    using M = SceneAndGUIModifier::GUIModifier;
    qmtest::TempDir data;
    ASSERT_TRUE(SeedModes(data, {M::TextMixMode}));
    const std::string save = data / "Saves/game.sav";
    ASSERT_FALSE(Flagged(save, M::TextMixMode));

    const std::vector<std::string> play = {"--data-dir", data.path(),  "--fast",          "--seconds",
                                           "60",         "--autoplay", "--play-location", "Greenhouse"};
    const HostRun first = RunHost(play);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* line :
         {"Autoplay: mode SceneModifiers:HOClassicGame GUIModifiers:TextMixMode ", "Autoplay: closed the mode message",
          "Autoplay: found ", "Autoplay: won Locations.Greenhouse, score "}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    EXPECT_TRUE(Flagged(save, M::TextMixMode));

    const std::size_t before = log.size();  // the log file grows run after run
    const HostRun second = RunHost(play);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    log = engine::files::ReadAll(data / "output.log").value_or("").substr(before);
    EXPECT_TRUE(Has(log, "GUIModifiers:TextMixMode ")) << log;
    EXPECT_FALSE(Has(log, "Autoplay: closed the mode message")) << "the mode explained itself once\n" << log;
    EXPECT_TRUE(Has(log, "Autoplay: won Locations.Greenhouse, score ")) << log;
}

// The seconds of the sound mix at the first line that holds `part` (every autoplay line ends "(mix <s> s)");
// -1 when none.
double MixAt(const std::string& log, const std::string& part) {
    const auto at = log.find(part);
    if (at == std::string::npos) return -1;
    const auto mix = log.find("(mix ", at);
    return mix == std::string::npos ? -1 : std::atof(log.c_str() + mix + 5);
}

// The four panels of their own kind: each play is won by the autoplay with the mode's message closed once, a
// found line per object (none twice), and the save after it holds the mode's first-use flag. The
// falling-letters play is pictured once a letter has fallen, the differences play with its counter.
TEST(HostRun, TheFallingLettersSilhouetteAndCounterPanelsCarryTheirPlaysToTheWin) {
    using M = SceneAndGUIModifier::GUIModifier;
    using S = SceneAndGUIModifier::SceneModifier;
    struct Case {
        const char* name;
        const char* modeLine;
        std::function<bool(const std::string& save)> flagged;
        std::function<std::shared_ptr<SceneAndGUIModifier>()> mode;
        const char* shotAfter;  // a line the screenshot comes after; null: none taken
        std::vector<std::string> extra;
    };
    const auto classicWith = [](M m) {
        return [m] {
            auto mode = std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOClassicGame);
            mode->Add(m);
            return mode;
        };
    };
    const auto made = [](std::shared_ptr<HOConstructor::Game> (*make)()) {
        return [make] {
            auto game = make();
            game->Validate();
            return game->SceneAndGUIModifiers();
        };
    };
    const Case cases[] = {
        {"falling letters",
         "GUIModifiers:TextCrazyLetterMode ",
         [](const std::string& s) { return Flagged(s, M::TextCrazyLetterMode); },
         classicWith(M::TextCrazyLetterMode),
         "Autoplay: a letter fell from ",
         {"--locale", "English"}},
        {"silhouettes",
         "GUIModifiers:PictureMode ",
         [](const std::string& s) { return Flagged(s, M::PictureMode); },
         classicWith(M::PictureMode),
         nullptr,
         {}},
        {"differences",
         "SceneModifiers:HODiffGame ",
         [](const std::string& s) { return SceneFlagged(s, S::HODiffGame); },
         made(&HOConstructor::CreateDiffGame),
         "Autoplay: found ",
         {}},
        {"morph",
         "SceneModifiers:HOMorphGame ",
         [](const std::string& s) { return SceneFlagged(s, S::HOMorphGame); },
         made(&HOConstructor::CreateMorphGame),
         nullptr,
         {}},
    };
    qmtest::TempDir seed;
    ASSERT_TRUE(SeedModes(seed, {M::TextMode}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::TempDir data;
        std::filesystem::copy(
            seed.path(), data.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const std::string save = data / "Saves/game.sav";
        ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
            auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
            auto record = location ? location->HOData() : nullptr;
            if (!record) return false;
            record->CurrentMode = c.mode();
            record->ModeLifeTime = 5;
            return state.SaveToFile(save);
        }));
        ASSERT_FALSE(c.flagged(save));
        // The falling-letters play is pictured 5.5 s after its mode line: a dash in a listed name; the differences
        // play with its counter after a few finds.
        const std::string shot = data / "play.png";
        const auto args = [&](const std::string& dir) {
            std::vector<std::string> a = {"--data-dir", dir,      "--fast", "--seconds",       "60",
                                          "--autoplay", "--seed", "5",      "--play-location", "Greenhouse"};
            a.insert(a.end(), c.extra.begin(), c.extra.end());
            if (c.shotAfter)
                a.insert(a.end(), {"--screenshot", shot, "--shot-after", "Autoplay: mode ", "--at-frame", "330"});
            return a;
        };
        const HostRun run = RunHost(args(data.path()));
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
        std::size_t at = 0;
        for (const std::string& line :
             {std::string("Autoplay: mode SceneModifiers:"), std::string(c.modeLine),
              std::string("Autoplay: closed the mode message"), std::string("Autoplay: found "),
              std::string("Autoplay: won Locations.Greenhouse, score ")}) {
            at = log.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << log;
        }
        EXPECT_EQ(Count(log, "Autoplay: closed the mode message"), 1) << log;
        std::vector<std::string> found;
        for (auto f = log.find("Autoplay: found "); f != std::string::npos; f = log.find("Autoplay: found ", f + 1))
            found.push_back(log.substr(f + 16, log.find(' ', f + 16) - f - 16));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "an object found twice\n" << log;
        EXPECT_GE(found.size(), 4u) << log;
        EXPECT_TRUE(c.flagged(save)) << "the next run's save holds the mode's first-use flag";
        if (!c.shotAfter) continue;
        const double shotAt = MixAt(log, "Autoplay: mode ") + 330 / 60.0;  // a fast run's frame is 1/60 s of the mix
        const double after = MixAt(log, c.shotAfter), won = MixAt(log, "Autoplay: won ");
        EXPECT_GE(after, 0) << c.shotAfter << "\n" << log;
        EXPECT_LE(after, shotAt) << "the line comes before the picture\n" << log;
        EXPECT_GT(won, shotAt) << "pictured during the play\n" << log;
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        if (const char* keep = std::getenv("QM_FIND_PANEL_SHOTS"))
            std::filesystem::copy_file(shot, std::string(keep) + "/" + c.name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

// A red-reward play: every red find is logged, and the win hands out the event item once per red find.
TEST(HostRun, AutoplayLogsTheRedFindsAndTheWinHandsOutTheEventItemForEach) {
    using M = SceneAndGUIModifier::GUIModifier;
    qmtest::TempDir data;
    ASSERT_TRUE(SeedModes(data, {M::TextMode, M::RedReward}));
    const std::string save = data / "Saves/game.sav";

    const HostRun play = RunHost(
        {"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay", "--play-location", "Greenhouse"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    ASSERT_NE(log.find("GUIModifiers:TextMode RedReward "), std::string::npos) << log;
    ASSERT_NE(log.find("Autoplay: won Locations.Greenhouse, score "), std::string::npos) << log;
    const int reds = Count(log, "Autoplay: red find ");
    EXPECT_GE(reds, 1) << log;
    int held = -1;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto entry = inventory ? inventory->GetInventoryItem("Items.Others.Acorn") : nullptr;
        held = entry ? entry->Count : 0;
        return true;
    });
    EXPECT_EQ(held, reds) << log;
}

// A red-reward play with the saved double-reward choice and a watched video: the complete window counts its
// stars over, the close plays the video, the coins and experience come twice and the event item once per red find.
TEST(HostRun, TheSavedDoubleRewardChoicePlaysTheVideoAndPaysTheCoinsTwice) {
    using M = SceneAndGUIModifier::GUIModifier;
    qmtest::TempDir data;
    ASSERT_TRUE(SeedModes(data, {M::TextMode, M::RedReward}));
    const std::string save = data / "Saves/game.sav";
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        const auto profile = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!profile) return false;
        profile->AlwaysDoubleReward = true;
        return state.SaveToFile(save);
    }));
    const auto before = hosttest::ReadSave(save);
    std::filesystem::copy_file(save, data / "before.sav");

    const HostRun play = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay",
                                  "--play-location", "Greenhouse", "--videos", "success"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* line : {"Autoplay: red find ", "Autoplay: won Locations.Greenhouse, score ", "Autoplay: stars ",
                             "Autoplay: double reward, coins +"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    const int coinReward = std::atoi(log.c_str() + at + std::string("Autoplay: double reward, coins +").size());
    EXPECT_GT(coinReward, 0);
    // The video went through the publisher bridge: its send and the activity's answer.
    EXPECT_NE(log.find("sendMessageToAndroid ------- type:2"), std::string::npos) << log;
    EXPECT_NE(log.find(R"(recieveMessageFromAndroid ------ {"content":"Success","type":2})"), std::string::npos) << log;
    const int reds = Count(log, "Autoplay: red find ");

    const auto after = hosttest::ReadSave(save);
    int gained = after.coins + after.pendingCoins - before.coins - before.pendingCoins;
    // The demo quest the win meets pays once its window is closed in the town: not the play's coins.
    using State = QuestModel::QuestState;
    if (hosttest::SavedQuestStates(save, {hosttest::kSeedQuest})[0] == State::Dismissed &&
        hosttest::SavedQuestStates(data / "before.sav", {hosttest::kSeedQuest})[0] != State::Dismissed)
        gained -= hosttest::kSeedQuestCoins;
    if (after.levelsPassed == before.levelsPassed)
        EXPECT_EQ(gained, 2 * coinReward) << log;
    else
        EXPECT_GE(gained, 2 * coinReward) << "level rewards come on top\n" << log;
    int held = -1;
    bool choice = false;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto entry = inventory ? inventory->GetInventoryItem("Items.Others.Acorn") : nullptr;
        held = entry ? entry->Count : 0;
        const auto profile = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        choice = profile && profile->AlwaysDoubleReward;
        return true;
    });
    EXPECT_EQ(held, reds) << log;
    EXPECT_TRUE(choice) << "the choice stays saved";
}

// Killed at random moments from the double-reward video's end to the town's save, the next start holds the
// play's coins and experience once, twice or not yet (as saved drops or in the purse), never more.
TEST(HostRun, KilledAfterTheDoubleRewardVideoTheSecondRewardIsPaidOnceAtMost) {
    qmtest::TempDir base;
    ASSERT_TRUE(SeedModes(base, {SceneAndGUIModifier::GUIModifier::TextMode}));
    const std::string baseSave = base / "Saves/game.sav";
    ASSERT_TRUE(WithSave(baseSave, [&](QuillmereCGS& state) {
        const auto profile = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!profile) return false;
        profile->AlwaysDoubleReward = true;
        return state.SaveToFile(baseSave);
    }));
    const auto start = hosttest::ReadSave(baseSave);
    using QuestState = QuestModel::QuestState;
    const QuestState startQuest = hosttest::SavedQuestStates(baseSave, {hosttest::kSeedQuest})[0];
    const std::vector<std::string> play = {"--fast",          "--seconds",  "60",       "--autoplay",
                                           "--play-location", "Greenhouse", "--videos", "success"};
    auto args = [&](const std::string& dir) {
        std::vector<std::string> a = {"--data-dir", dir};
        a.insert(a.end(), play.begin(), play.end());
        return a;
    };
    // A whole run from the same start tells the rewards every run pays.
    int coins = 0, xp = 0;
    {
        qmtest::TempDir whole;
        std::filesystem::copy(
            base.path(), whole.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const HostRun run = RunHost(args(whole.path()));
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string log = engine::files::ReadAll(whole / "output.log").value_or("");
        const std::string line = "Autoplay: double reward, coins +", xpLine = ", experience +";
        const auto at = log.find(line);
        ASSERT_NE(at, std::string::npos) << log;
        coins = std::atoi(log.c_str() + at + line.size());
        const auto xpAt = log.find(xpLine, at);
        ASSERT_NE(xpAt, std::string::npos) << log;
        xp = std::atoi(log.c_str() + xpAt + xpLine.size());
        ASSERT_GT(coins, 0);
    }
    std::mt19937 rng(49);
    // From the video's end the fast run reaches the town and quits within a fraction of a second.
    std::uniform_real_distribution<double> delay(0, 250);
    int killed = 0;
    hosttest::KillTally kills;
    for (int i = 0; i < 6; ++i) {
        qmtest::TempDir dir;
        std::filesystem::copy(
            base.path(), dir.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const double ms = delay(rng);
        auto watched = args(dir.path());
        watched.push_back("--verbose");  // the log's lines reach the watch through the error stream
        const auto run = hosttest::WatchHost(watched, "Autoplay: double reward, coins +",
                                             "Autoplay: won Locations.Greenhouse, score ", 1, ms);
        kills.Add(run.killed, "kill " + std::to_string(i) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
        if (!run.killed) continue;  // ended before the kill
        ++killed;
        // The next start loads what the kill left and lands the saved drops.
        const HostRun next = RunHost({"--data-dir", dir.path(), "--fast", "--frames", "300"});
        ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
        const auto after = hosttest::ReadSave(dir / "Saves/game.sav");
        // The demo quest the win meets pays its own reward once the town closes its window, in the killed run
        // or the next: not the play's.
        int questCoins = 0, questXP = 0;
        if (hosttest::SavedQuestStates(dir / "Saves/game.sav", {hosttest::kSeedQuest})[0] == QuestState::Dismissed &&
            startQuest != QuestState::Dismissed) {
            questCoins = hosttest::kSeedQuestCoins;
            questXP = hosttest::kSeedQuestExperience;
        }
        const int gotXP =
            after.experience + after.pendingExperience - start.experience - start.pendingExperience - questXP;
        EXPECT_TRUE(gotXP == 0 || gotXP == xp || gotXP == 2 * xp)
            << "kill " << i << " after " << ms << " ms: experience +" << gotXP << " of " << xp;
        if (after.levelsPassed != start.levelsPassed) continue;  // a level's reward adds coins of its own
        const int gotCoins = after.coins + after.pendingCoins - start.coins - start.pendingCoins - questCoins;
        EXPECT_TRUE(gotCoins == 0 || gotCoins == coins || gotCoins == 2 * coins)
            << "kill " << i << " after " << ms << " ms: coins +" << gotCoins << " of " << coins;
    }
    kills.Report("between the double reward and the host's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    EXPECT_GE(killed, 1);
}

}  // namespace
