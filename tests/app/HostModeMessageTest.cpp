// The host's autoplay meets a play mode's first-use message as a player does: a save whose demo location
// holds the mixed-letter mode opens the mode's message, the autoplay closes it and wins; the flag is saved,
// and the next play of that mode shows no message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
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

TEST(HostRun, AutoplayClosesTheMixedLetterMessageOnceAndWins) {
    using M = SceneAndGUIModifier::GUIModifier;
    qmtest::TempDir data;
    const HostRun fresh = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "8", "--script",
                                   qmtest::FixturePath("scripts/pick_avatar.json")});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;
    const std::string save = data / "Saves/game.sav";
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        auto record = location ? location->HOData() : nullptr;
        if (!record) return false;
        record->CurrentMode = std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOClassicGame);
        record->CurrentMode->Add(M::TextMixMode);
        record->ModeLifeTime = 5;
        return state.SaveToFile(save);
    }));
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

}  // namespace
