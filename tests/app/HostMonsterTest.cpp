// The host's monster fight on a start save holding a living Grumbler, a slingshot and energy: the tap, the
// window, the memory-card battle played to its win, the death and the rewards, and what the next save keeps
// of them.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/npc/NPCData.h"
#include "tutorial/TutorialStageModel.h"

namespace {
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;
}  // namespace

// Works by comparison: the log length and the bulb count are taken after the fixture is made and
// before the fight, then the log's new part and the rewritten save are checked against them.
TEST(HostRun, AFoughtMonsterDiesItsRewardsCloseAndTheSaveCountsItWithTheWeaponSpent) {
    qmtest::TempDir dir;
    std::string why;
    ASSERT_TRUE(hosttest::MakeMonsterFixture(dir.path(), why)) << why;
    const std::string before = engine::files::ReadAll(dir / "output.log").value_or("");
    int bulbsBefore = -1;
    // A missing bulb entry counts as 0, while a missing inventory returns false and stops the test
    // here, so bulbsBefore is a real count from this point on.
    ASSERT_TRUE(WithSave(dir / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto bulb = inventory ? inventory->GetInventoryItem("Items.HOTools.LightBulb") : nullptr;
        bulbsBefore = bulb ? bulb->Count : 0;
        return inventory != nullptr;
    }));
    const HostRun run =
        RunHost({"--data-dir", dir.path(), "--fast", "--seconds", "120", "--autoplay", "--verbose", "--fight-monster"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string all = engine::files::ReadAll(dir / "output.log").value_or("");
    // Keeps only what this run wrote: with 500 characters before and 1800 now, the last 1300
    // remain. The min keeps substr from throwing if the log came out shorter than before; log is
    // then empty and the line checks below fail with their own messages.
    const std::string log = all.substr(std::min(all.size(), before.size()));
    // Each line is only looked for somewhere in the new log, so this loop proves presence and not
    // order. The line ending in "health " leaves the remaining health open.
    for (const std::string& line :
         {std::string("Autoplay: tapping monster Grumbler_1"), std::string("Autoplay: monster Grumbler_1 level 1"),
          std::string("Autoplay: attacked Grumbler_1"),
          // The first battle is the tutorial's, on its small board, its steps one after the other.
          std::string("Memory cards: board Board-2x3, 3 pairs, against Grumbler (tutorial)"),
          std::string("Tutorial: TargetTutorialMemoryCardsGame completed"),
          std::string("Tutorial: TargetTutorialMemoryCards1 finished"),
          std::string("Tutorial: TargetTutorialMemoryCards2 finished"),
          std::string("Tutorial: TargetTutorialMemoryCards3 finished"),
          std::string("Tutorial: TargetTutorialMemoryCards4 finished"),
          std::string("Autoplay: battle won against Grumbler_1, health "), std::string("Monster Grumbler_1 was beaten"),
          std::string("Autoplay: closing the rewards of Grumbler_1"), std::string("Monster rewards granted")})
        EXPECT_TRUE(hosttest::Has(log, line)) << line;
    // The one order that is checked: step 3 finished before step 4 launched. Both npos tests are
    // needed, since npos is the largest value and a missing step 4 would otherwise satisfy step3 <
    // step4.
    const auto step3 = log.find("Tutorial: TargetTutorialMemoryCards3 finished");
    const auto step4 = log.find("Tutorial: TargetTutorialMemoryCards4 launched");
    EXPECT_TRUE(step3 != std::string::npos && step4 != std::string::npos && step3 < step4)
        << "the last step's message comes after the mismatch it rigs, and the player's next touch ends it";
    // The starting values are ones the checks on kills, slingshots, bulbs and recordLeft reject,
    // so a value that was never read cannot pass for a good one.
    int monsters = -1, slingshots = -1, energy = -1, maxEnergy = -1, kills = -1, bulbs = -1;
    bool recordLeft = true;
    std::string openStages;
    ASSERT_TRUE(WithSave(dir / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        // The NPC data may be absent without ending the callback: kills then becomes -1 and fails
        // its check below, while the other values are still read.
        const auto npcs = state.GenericDataStorage()->GetData<NPCData>(NPCData::DataTypeName);
        if (!info || !inventory) return false;
        monsters = info->MonstersNum();
        energy = info->Energy();
        maxEnergy = info->GetCurrentMaxEnergy();
        const auto bulb = inventory->GetInventoryItem("Items.HOTools.LightBulb");
        bulbs = bulb ? bulb->Count : 0;
        kills = npcs ? npcs->GetAllMonsterKillsCount() : -1;
        const auto slingshot = inventory->GetInventoryItem("Items.Weapons.Slingshot");
        // A weapon whose entry is gone and one kept with a count of 0 both read as 0, so the check
        // does not depend on how the inventory stores a spent item.
        slingshots = slingshot ? slingshot->Count : 0;
        recordLeft = false;
        // Without NPC data the loop runs over an empty list; decltype only names the type and does
        // not dereference the null pointer. A Grumbler 1 still listed but marked ShouldBeRemoved
        // counts as gone.
        for (const auto& s : npcs ? npcs->NPCList : decltype(npcs->NPCList){})
            if (s && s->NPCName == "Grumbler" && s->ID == 1 && s->MonsterState != MonsterState::ShouldBeRemoved)
                recordLeft = true;
        // A stage missing from the state counts as open, just like an incomplete one. The names
        // are collected so that a failure shows which stages are left.
        for (const char* name :
             {"TargetTutorialMemoryCards1", "TargetTutorialMemoryCards2", "TargetTutorialMemoryCards3",
              "TargetTutorialMemoryCards4", "TargetTutorialMemoryCardsGame"}) {
            const auto stage = state.GetModel<TutorialStageModel>(std::string("Tutorials.") + name);
            if (!stage || !stage->Complete) openStages += std::string(" ") + name;
        }
        return true;
    }));
    EXPECT_EQ(openStages, "") << "the next battle is no tutorial";
    EXPECT_EQ(monsters, 1);
    EXPECT_EQ(kills, 1) << "one Grumbler kill";
    EXPECT_LT(energy, maxEnergy) << "the attack's energy is spent";
    // Compared with the earlier count rather than a fixed number, so bulbs already in the start
    // save do not matter.
    EXPECT_GT(bulbs, bulbsBefore) << "the guaranteed light bulb is granted";
    EXPECT_EQ(slingshots, 0);
    EXPECT_FALSE(recordLeft);
}
