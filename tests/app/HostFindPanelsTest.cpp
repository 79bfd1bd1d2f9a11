// The host's autoplay in the find panels' modes, from a save whose demo location holds the mode: the
// mixed-letter mode's first-use message is closed as a player does, once; red finds drop the event item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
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

    const HostRun play = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "60", "--autoplay",
                                  "--play-location", "Greenhouse", "--videos", "watched"});
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* line : {"Autoplay: red find ", "Autoplay: stars ", "Autoplay: won Locations.Greenhouse, score ",
                             "Autoplay: double reward, coins +"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    const int coinReward = std::atoi(log.c_str() + at + std::string("Autoplay: double reward, coins +").size());
    EXPECT_GT(coinReward, 0);
    const int reds = Count(log, "Autoplay: red find ");

    const auto after = hosttest::ReadSave(save);
    const int gained = after.coins + after.pendingCoins - before.coins - before.pendingCoins;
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

}  // namespace
