// The host's monster fight on a start save holding a living Grumbler, a slingshot and energy: the tap, the
// window, the battle, the death and the rewards, and what the next save keeps of them.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/npc/NPCData.h"

namespace {
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;
}  // namespace

TEST(HostRun, AFoughtMonsterDiesItsRewardsCloseAndTheSaveCountsItWithTheWeaponSpent) {
    qmtest::TempDir dir;
    std::string why;
    ASSERT_TRUE(hosttest::MakeMonsterFixture(dir.path(), why)) << why;
    const std::string before = engine::files::ReadAll(dir / "output.log").value_or("");
    const HostRun run =
        RunHost({"--data-dir", dir.path(), "--fast", "--seconds", "40", "--autoplay", "--verbose", "--fight-monster"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string all = engine::files::ReadAll(dir / "output.log").value_or("");
    const std::string log = all.substr(std::min(all.size(), before.size()));
    for (const std::string& line :
         {std::string("Autoplay: tapping monster Grumbler_1"), std::string("Autoplay: monster Grumbler_1 level 1"),
          std::string("Autoplay: attacked Grumbler_1"), std::string("Battle against Grumbler_1 won"),
          std::string("Autoplay: closing the rewards of Grumbler_1"), std::string("Monster rewards granted")})
        EXPECT_TRUE(hosttest::Has(log, line)) << line;
    int monsters = -1, slingshots = -1;
    bool recordLeft = true;
    ASSERT_TRUE(WithSave(dir / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto npcs = state.GenericDataStorage()->GetData<NPCData>(NPCData::DataTypeName);
        if (!info || !inventory) return false;
        monsters = info->MonstersNum();
        const auto slingshot = inventory->GetInventoryItem("Items.Weapons.Slingshot");
        slingshots = slingshot ? slingshot->Count : 0;
        recordLeft = false;
        for (const auto& s : npcs ? npcs->NPCList : decltype(npcs->NPCList){})
            if (s && s->NPCName == "Grumbler" && s->ID == 1 && s->MonsterState != MonsterState::ShouldBeRemoved)
                recordLeft = true;
        return true;
    }));
    EXPECT_EQ(monsters, 1);
    EXPECT_EQ(slingshots, 0);
    EXPECT_FALSE(recordLeft);
}
