#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "quests/StorylineData.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;
using State = QuestModel::QuestState;

// The saved states of the named quests; Unknown for one without a record, all Unknown when unreadable.
std::vector<State> SavedStates(const std::string& save, const std::vector<std::string>& quests) {
    std::vector<State> states(quests.size(), State::Unknown);
    WithSave(save, [&](QuillmereCGS& state) {
        const auto storyline = state.GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        if (!storyline) return false;
        for (std::size_t i = 0; i < quests.size(); ++i)
            if (const auto record = storyline->GetQuestData(quests[i])) states[i] = record->State;
        return true;
    });
    return states;
}

}  // namespace

// The demo's chain as a player meets it: the seed packet is the Greenhouse's prioritised reward, the met quest's window
// opens in the town and is closed, which pays the quest and starts its follow-up, whose window opens at once.
TEST(HostQuests, AutoplayWinsTheSeedPacketClosesTheQuestWindowsAndTheSaveHoldsTheChainMovedOn) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "90", "--autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* line : {"Autoplay: won Locations.Greenhouse", "Quest completed:GreenhouseSeeds",
                             "Autoplay: closed the quest window of GreenhouseSeeds",
                             "Autoplay: closed the quest window of GreenhouseBloom"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    const auto states = SavedStates(data / "Saves/game.sav", {"GreenhouseSeeds", "GreenhouseBloom", "GreenhouseTea"});
    EXPECT_EQ(states[0], State::Dismissed);
    EXPECT_EQ(states[1], State::InProgress) << "its window was opened";
    EXPECT_EQ(states[2], State::New) << "the timed quest waits in its column";
}
