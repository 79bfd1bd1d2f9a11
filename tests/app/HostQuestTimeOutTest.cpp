#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerModel.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;
using State = QuestModel::QuestState;
namespace fs = std::filesystem;

namespace {
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

// The demo's timed tea quest waits in its column; its timer gone from the save is a lifetime that ran out while
// the game was closed: the next start dismisses it, the start-up sequence shows its time-out window once (the
// autoplay closes it) and the save keeps it Dismissed, so the run after shows none.
TEST(HostQuestTimeOut, ATimedQuestThatRanOutWhileClosedShowsItsWindowInTheNextStartUpOnly) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const std::vector<std::string> town = {"--data-dir", data.path(),  "--fast",     "--frames",
                                           "900",        "--autoplay", "--town-only"};
    const HostRun first = RunHost(town);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    ASSERT_EQ(SavedQuestStates(save, {"GreenhouseTea"})[0], State::New);
    const bool edited = WithSave(save, [&](QuillmereCGS& state) {
        // A player who chose an avatar: the start-up sequence does not stop at the selector.
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        auto timers = state.GenericDataStorage()->GetData<std::vector<std::shared_ptr<Timer>>>(TimerModel::ModelName);
        if (!timers) return false;
        const auto before = timers->size();
        std::erase_if(*timers, [](const std::shared_ptr<Timer>& t) { return t && t->Name() == "GreenhouseTea"; });
        return timers->size() + 1 == before && state.SaveToFile(save);
    });
    ASSERT_TRUE(edited);
    CurrentGameState::WaitForAsyncSaves();
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing);

    const HostRun second = RunHost(town);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(Occurrences(log, "Window created: Quests_QuestEndWindow"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Autoplay: closed QuestEndWindow of GreenhouseTea"), 1) << log;
    EXPECT_EQ(SavedQuestStates(save, {"GreenhouseTea"})[0], State::Dismissed);

    fs::remove(data / "output.log");
    const HostRun third = RunHost(town);
    ASSERT_EQ(third.exitCode, 0) << third.out << third.err;
    const std::string again = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(Occurrences(again, "QuestEndWindow"), 0) << again;
    EXPECT_EQ(SavedQuestStates(save, {"GreenhouseTea"})[0], State::Dismissed);
}
