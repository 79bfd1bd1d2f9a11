#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialStageModel.h"

using namespace hosttest;
namespace fs = std::filesystem;

namespace {
bool OptionsStageComplete(const std::string& save) {
    bool complete = false;
    WithSave(save, [&](QuillmereCGS& state) {
        auto stage = state.GetModel<TutorialStageModel>("Tutorials.OptionsTutorial");
        complete = stage && stage->Complete;
        return true;
    });
    return complete;
}
}  // namespace

// A player of level 6 who leaves the town alone: after 9 quiet seconds the options hint shows its arrow, the
// autoplay taps it as a player would, and the stage is saved complete; the next run shows no options arrow.
TEST(HostOptionsHint, AQuietTownAtLevelSixShowsTheOptionsArrowOnceAndSavesItsStageComplete) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const HostRun first =
        RunHost({"--data-dir", data.path(), "--fast", "--frames", "900", "--autoplay", "--town-only"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string fresh = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(fresh.find("Autoplay: tutorial OptionsTutorial"), std::string::npos) << "not below level 6";

    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        // A chosen avatar, so that no selector window waits over the town.
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        int experience = info->Experience();
        while (info->SetExperience(experience), info->Level() < 6 && experience < 1000000) ++experience;
        // The levels passed, so that no level-up windows stand open over the town.
        info->SetLevelsArePassed({1, 2, 3, 4, 5, 6});
        return info->Level() == 6 && state.SaveToFile(save);
    }));
    CurrentGameState::WaitForAsyncSaves();
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing);
    ASSERT_FALSE(OptionsStageComplete(save));

    fs::remove(data / "output.log");
    const HostRun idle = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "40"});
    ASSERT_EQ(idle.exitCode, 0) << idle.out << idle.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_NE(log.find("Autoplay: tutorial OptionsTutorial"), std::string::npos) << log;
    EXPECT_NE(log.find("Tutorial: OptionsTutorial finished"), std::string::npos) << log;
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_TRUE(OptionsStageComplete(save));

    fs::remove(data / "output.log");
    const HostRun again = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--seconds", "15"});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    const std::string next = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(next.find("Tutorial: OptionsTutorial launched"), std::string::npos) << next;
}
