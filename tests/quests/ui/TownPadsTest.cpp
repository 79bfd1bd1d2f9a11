// The quest window's town pads over the shipped world: a kill pad counting the quest's own kills (the
// grumblers topped up to the kills missing), the miracle pad, and the room-slot pad with its coupon price.
#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "platform/ui/text/UILabel.h"
#include "quests/ui/TownConditionGUI.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomSlotModel.h"

namespace {

using namespace questtest;

const std::string kGrumbler = "NPC.Enemies.Grumbler";
const std::string kCorner = "PlayerRooms.LivingRoom.Corner";

const std::string kTownPadsRoot = Record("Root", R"({"name":"Root"})");

// The one quest is always named "Q", the name Reopen uses. The order of the conditions sets the
// index by which a test fetches their pads.
std::string TownPadsDef(const std::string& conditions) {
    return Record("Q", R"({"name":"Q","Parents":["Root"],"CompleteConditions":[)" + conditions + "]}");
}

class TownPadsTest : public QuestWorld {
protected:
    TownPadsTest() {
        Copy("GUI/Quests/QuestWindow.json");
    }
    // Gives a freshly built window, so its pads reflect the current state. The steps let the old
    // one finish hiding first. Pad pointers taken from the old window must be fetched again; null
    // is accepted for old.
    QuestViewController* Reopen(QuestViewController* old) {
        if (old) old->Close();
        Step(60);
        return OpenQuestWindow("Q");
    }
    // A part under a hidden parent counts as not shown, and so does a missing one.
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static std::string Text(engine::ui::UILabel* l) { return l ? l->text() : "<none>"; }
};

TEST_F(TownPadsTest, TheKillPadCountsTheQuestsKillsAndLosesItsFindButtonOnceMet) {
    Load(kTownPadsRoot +
         TownPadsDef(R"({"$type":"KillMonsterCondition, Quillmere","NPCPath":")" + kGrumbler + R"(","Count":3})"));
    auto data = NPCGenerator::Instance()->npcData();
    ASSERT_TRUE(data);
    // Registered before Start, so it counts towards the three needed and only 3 - 1 = 2 more are
    // sent.
    auto living = std::make_shared<NPCData::NPCState>();
    living->NPCPath = kGrumbler;
    living->NPCName = "Grumbler";
    data->AddState(living);
    const auto before = data->GetMonsterKillCount(kGrumbler);
    // The counter stands at 1 when the quest starts. After the three kills below it stands at 4,
    // and the pad shows 4 - 1 = 3.
    before->Inc();  // an earlier kill never counts
    Start();
    Step(2);
    EXPECT_EQ(NPCGenerator::Instance()->GetAliveData(kGrumbler).size(), 3u) << "one lived, two were sent";

    auto* w = OpenQuestWindow("Q");
    ASSERT_TRUE(w);
    auto* pad = Pad<KillMonsterConditionGUI>(w);
    ASSERT_TRUE(pad) << "the KillMonster template is a kill pad";
    EXPECT_EQ(Text(pad->count.Get(pad)), "0/3");
    EXPECT_TRUE(Shown(pad->find.Get(pad)));

    const auto grumbler = state_->GetModel<NPCModel>(kGrumbler);
    const auto record = data->GetMonsterKillCount(kGrumbler);
    // Both calls are needed: Inc raises the counter, and the event makes the quest check its
    // condition again.
    for (int i = 0; i < 3; ++i) {
        record->Inc();
        GC()->Notify(engine::serial::Any(grumbler), GameEventType::MonsterKilled);
    }
    EXPECT_EQ(Quest("Q")->State, QuestModel::QuestState::Completed);
    // The count and the find button are read from a new window, built after the quest was
    // completed.
    w = Reopen(w);
    ASSERT_TRUE(w);
    pad = Pad<KillMonsterConditionGUI>(w);
    ASSERT_TRUE(pad);
    EXPECT_EQ(Text(pad->count.Get(pad)), "3/3");
    EXPECT_FALSE(Shown(pad->find.Get(pad)));
}

TEST_F(TownPadsTest, TheSlotPadShowsThePriceUntilBoughtAndTheMiraclePadOffersTheMap) {
    // Two conditions make two pads: the slot at index 0, the miracle at index 1.
    Load(
        kTownPadsRoot +
        TownPadsDef(R"({"$type":"OpenPlayerRoomSlotCondition, Quillmere","SlotPath":")" + kCorner +
                    R"("},{"$type":"MiracleOfTheWorldBuildCondition, Quillmere","MiraclePath":"Miracles.StoneBell"})"));
    Start();
    Step(2);
    auto* w = OpenQuestWindow("Q");
    ASSERT_TRUE(w);
    auto* slotPad = Pad<OpenPlayerRoomSlotConditionGUI>(w, 0);
    auto* miraclePad = Pad<MiracleOfTheWorldBuildConditionGUI>(w, 1);
    ASSERT_TRUE(slotPad);
    ASSERT_TRUE(miraclePad);
    const auto slot = state_->GetModel<PlayerRoomSlotModel>(kCorner);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(Shown(slotPad->couponsCounter.Get(slotPad)->gameObject()));
    // Without texts loaded the label shows its id; the shipped text is "{0}", the price.
    EXPECT_NE(Text(slotPad->couponsCounter.Get(slotPad)).find("ID_Text_QuestCondition_CouponsCounter"),
              std::string::npos);
    EXPECT_TRUE(Shown(miraclePad->find.Get(miraclePad))) << "an unbuilt bell is shown on the map";

    auto* info = PlayerController::Instance()->PlayerInfo().get();
    // Exactly the price, so the purchase is affordable with nothing to spare.
    info->SetCoupons(slot->Price);
    ASSERT_TRUE(PlayerRoomController::Instance()->UnlockSlot(slot));
    // Only the slot was bought. The bell is still unbuilt, so the quest stays unfinished while its
    // first pad already shows as met.
    w = Reopen(w);
    ASSERT_TRUE(w);
    slotPad = Pad<OpenPlayerRoomSlotConditionGUI>(w, 0);
    ASSERT_TRUE(slotPad);
    EXPECT_FALSE(Shown(slotPad->couponsCounter.Get(slotPad)->gameObject())) << "bought";
    EXPECT_FALSE(Shown(slotPad->find.Get(slotPad)));
}

}  // namespace
