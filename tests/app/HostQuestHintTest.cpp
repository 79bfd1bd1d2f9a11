#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialStageModel.h"

using namespace hosttest;
namespace fs = std::filesystem;

// A player past "Tutorial11" who leaves the town alone: a few idle seconds after the map has loaded the hint
// arrow points at a pad of the quest column, and the screenshot pictures it. Before the stage, never.
TEST(HostQuestHint, AnIdleTownPastTheGateStageShowsTheArrowAtAQuestPad) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first =
        RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // The run skipped the first session's tutorial, "Tutorial11" with it: the save is set back before the gate.
    const auto gate = [&](bool complete) {
        const bool edited = WithSave(save, [&](QuillmereCGS& state) {
            // A chosen avatar, so that no selector window waits over the town.
            auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
            auto stage = state.GetModel<TutorialStageModel>("Tutorials.Tutorial11");
            if (!info || !stage) return false;
            info->SetAvatar(PlayerInfoModel::AvatarType::Female);
            stage->Complete = complete;
            return state.SaveToFile(save);
        });
        CurrentGameState::WaitForAsyncSaves();
        for (const char* copy : {".bak", ".intermediate"})
            fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing);
        fs::remove(data / "output.log");
        return edited;
    };
    ASSERT_TRUE(gate(false));
    const HostRun before =
        RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(before.exitCode, 0) << before.out << before.err;
    const std::string beforeLog = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(beforeLog.find("Quest hint arrow shown"), std::string::npos) << beforeLog;

    ASSERT_TRUE(gate(true));
    // In real time: the host's timers follow the system clock, which --fast does not speed up.
    const std::string shot = data / "hint.png";
    // A script without touches: the town is left alone (the autoplay's airship taps would keep it busy).
    const HostRun idle = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "12",
                                  "--screenshot", shot, "--script", qmtest::FixturePath("scripts/idle_town.json")});
    ASSERT_EQ(idle.exitCode, 0) << idle.out << idle.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_NE(log.find("Quest hint arrow shown at 1_"), std::string::npos) << log;
    EXPECT_EQ(log.find("Quest hint arrow hidden"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(shot));
}
