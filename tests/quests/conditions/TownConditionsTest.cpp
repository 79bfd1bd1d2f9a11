// The kill, miracle and room-slot conditions over stand-in town answers.
#include <gtest/gtest.h>

#include "core/state/DataNode.h"
#include "quests/KillMonsterCondition.h"
#include "quests/QuestModel.h"
#include "quests/conditions/MiracleOfTheWorldBuildCondition.h"
#include "quests/conditions/OpenPlayerRoomSlotCondition.h"
#include "quests/conditions/TownConditionHooks.h"
#include "support/TestSupport.h"

namespace {

// A node of the given path below a root, as the game state hands models out.
std::shared_ptr<DataNode> NodeAt(const std::shared_ptr<DataNode>& root, const std::string& path) {
    // The split is at the last dot, so "NPC.Monsters.Wolf" gives a node named Wolf added under
    // "NPC.Monsters". Pass a path with at least one dot: without one, both halves are the whole
    // path.
    const auto dot = path.rfind('.');
    auto node = std::make_shared<DataNode>(path.substr(dot + 1));
    root->AddNode(path.substr(0, dot), node);
    return node;
}

// The hooks are static, so the fixture swaps in lambdas that read its own members, and a test
// changes the town's answers by changing those members.
class TownConditionsTest : public ::testing::Test {
protected:
    TownConditionsTest()
        : saved_(Hooks{TownConditionHooks::killRecord, TownConditionHooks::aliveMonsters,
                       TownConditionHooks::createMonster, TownConditionHooks::slotUnlocked}) {
        TownConditionHooks::killRecord = [this](const std::string& path) { return path == kWolf ? record : nullptr; };
        TownConditionHooks::aliveMonsters = [this](const std::string& path) { return path == kWolf ? alive : 0; };
        // A created monster also counts as alive, so a second Init sees what the first one made.
        TownConditionHooks::createMonster = [this](const std::string&) {
            ++alive;
            ++created;
            return true;
        };
        // Three answers are possible: no value for a path that names no slot, otherwise whether
        // the slot is bought.
        TownConditionHooks::slotUnlocked = [this](const std::string& path) -> std::optional<bool> {
            if (path != kSlot) return std::nullopt;
            return slotBought;
        };
        quest->SetName("HuntQuest");
    }
    // The lambdas hold this fixture's address, so they must be gone from the static hooks before
    // it is destroyed.
    ~TownConditionsTest() override {
        TownConditionHooks::killRecord = saved_.kill;
        TownConditionHooks::aliveMonsters = saved_.alive;
        TownConditionHooks::createMonster = saved_.create;
        TownConditionHooks::slotUnlocked = saved_.slot;
    }
    struct Hooks {
        decltype(TownConditionHooks::killRecord) kill;
        decltype(TownConditionHooks::aliveMonsters) alive;
        decltype(TownConditionHooks::createMonster) create;
        decltype(TownConditionHooks::slotUnlocked) slot;
    } saved_;
    static inline const std::string kWolf = "NPC.Monsters.Wolf";
    static inline const std::string kSlot = "PlayerRooms.Hall.Corner";
    std::shared_ptr<KillStat> record = std::make_shared<KillStat>();
    int alive = 1, created = 0;
    bool slotBought = false;
    std::shared_ptr<QuestModel> quest = std::make_shared<QuestModel>();
    std::shared_ptr<DataNode> root = std::make_shared<DataNode>("StaticRoot");
};

TEST_F(TownConditionsTest, KillsCountFromTheFirstRegistrationAndTopUpTheMonsters) {
    record->Inc();  // a kill before the quest: never counted
    KillMonsterCondition kill;
    kill.NPCPath = kWolf;
    kill.Count = 3;
    kill.LinkWithHost(quest.get());
    // Registration takes the record's current total, 1, as the starting point for this quest.
    kill.Register();
    EXPECT_FALSE(kill.Init());
    EXPECT_EQ(created, 2) << "one wolf lives, three kills are missing";

    const auto wolf = NodeAt(root, kWolf), fox = NodeAt(root, "NPC.Monsters.Fox");
    record->Inc();
    kill.OnNotify(engine::serial::Any(fox), GameEventType::MonsterKilled);
    // The record stands at 2 and registration saw 1, which leaves 1 kill for the quest.
    EXPECT_EQ(kill.KillsDone(), 1);
    EXPECT_FALSE(kill.Init());
    EXPECT_EQ(created, 2) << "three wolves live for two missing kills";
    record->Inc();
    record->Inc();
    // The total is now 4, so 4 - 1 = 3 reaches Count.
    EXPECT_TRUE(kill.OnNotify(engine::serial::Any(wolf), GameEventType::MonsterKilled));

    // The counter is kept in the shared record under the quest's name, so it outlives the
    // condition unless completion removes it.
    kill.OnQuestCompleted(true);
    EXPECT_FALSE(record->CustomCounters.contains("HuntQuest")) << "a replay counts from 0";
}

TEST_F(TownConditionsTest, AnInvertedMiracleConditionHoldsUntilTheNextRegistration) {
    const auto miracle = NodeAt(root, "Miracles.Tower");
    MiracleOfTheWorldBuildCondition plain, inverted;
    for (auto* c : {&plain, &inverted}) {
        c->MiraclePath = "Miracles.Tower";
        c->SetLinkedModel(miracle);
    }
    EXPECT_FALSE(plain.Miracle()) << "a plain node is no miracle";
    // Set before Init, which turns the same "not built" answer into true here and leaves it false
    // for the plain condition.
    inverted.Inverted = true;
    EXPECT_FALSE(plain.Init());
    EXPECT_TRUE(inverted.Init()) << "an unresolved miracle counts as not built";
}

TEST_F(TownConditionsTest, ASlotConditionHoldsWhenTheSlotIsBought) {
    OpenPlayerRoomSlotCondition slot;
    slot.SlotPath = kSlot;
    EXPECT_FALSE(slot.Init());
    const auto other = NodeAt(root, "PlayerRooms.Hall.Window"), own = NodeAt(root, kSlot);
    EXPECT_FALSE(slot.OnNotify(engine::serial::Any(other), GameEventType::PlayerRoomSlotWasOpened));
    // slotBought is still false here, so the event's own node completes the condition, not the
    // hook's answer.
    EXPECT_TRUE(slot.OnNotify(engine::serial::Any(own), GameEventType::PlayerRoomSlotWasOpened));
    slotBought = true;
    // A new condition is needed because the first was already completed by the event and could not
    // show that Init asks the hook.
    OpenPlayerRoomSlotCondition registered;
    registered.SlotPath = kSlot;
    EXPECT_TRUE(registered.Init());
    OpenPlayerRoomSlotCondition nowhere;
    nowhere.SlotPath = "PlayerRooms.Nowhere";
    // Preset to true, so that an Init which wrote false for an unknown slot would show.
    nowhere.Completed = true;
    EXPECT_TRUE(nowhere.Init()) << "a path naming no slot leaves the flag";
    // The text matches part of the path whatever its case: "hall.corner" is found in
    // "PlayerRooms.Hall.Corner".
    EXPECT_TRUE(slot.ContainsText("hall.corner"));
}

}  // namespace
