// The town map controller's searches, cache, lookups and show operations over the shipped demo world.
#include <gtest/gtest.h>

#include <climits>

#include "core/text/Randomizer.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/resources/Resources.h"
#include "player/GameController.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "quests/QuestTaskHooks.h"
#include "quests/ui/ItemGuideHooks.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/npc/FriendCitizen.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace {

using qmtest::LocationWorld;
using ItemPtr = std::shared_ptr<InventoryModel::Item>;

constexpr const char* kKey = "Items.Keys.BrassKey";

// The fixture puts the player, the game controller, the game state and the map in place in that
// order. Tests then alter the loaded world through Reward and Lock, and the searches see those
// changes because they read the same nodes. Many checks compare pointers, which holds only while
// the test and the controllers share one state.
class MapControllerTest : public LocationWorld {
protected:
    MapControllerTest() {
        PlayerController::Instance();
        // The first controller of a process starts the core, which makes a game state of its own: the
        // world is read again so the searches and the test see one state.
        GameController::Instance();
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        // The map is initialised last, once it is settled which state is current.
        map = MapController::Instance();
        map->Init();
    }
    // Gives the location a reward candidate of the item, known to the quest history.
    ItemPtr Reward(const std::string& location, const std::string& item, bool prioritized) {
        auto entry = std::make_shared<InventoryModel::Item>(item, 1);
        entry->Prioritized = prioritized;
        Location(location)->LocationData()->ContainingItems.push_back(entry);
        // The reward has to be in two places: in the location's own list and in the history. The
        // same entry, with its Prioritized flag, is passed to both.
        GameController::Instance()->AddItemToHistory(*entry);
        return entry;
    }
    // To the searches a location is locked when its ItemsNeeded list has an entry. Calls add up,
    // so a test that wants the location open again must clear the list.
    void Lock(const std::string& location) {
        Location(location)->LocationData()->ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>(kKey, 1));
    }
    // A null in a result becomes "(null)", so it shows up in a failed comparison instead of
    // crashing the test.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<LocationModel>>& list) {
        std::vector<std::string> out;
        for (const auto& l : list) out.push_back(l ? l->Name() : "(null)");
        return out;
    }
    MapController* map = nullptr;
};

TEST_F(MapControllerTest, PrioritizedEntriesWinPlainOnesAnswerOnlyWithoutThemAndLevelFilters) {
    const std::string item = "Items.HOTools.Magnet";
    Reward("Harbour", item, false);
    Reward("Library", item, false);  // level 3: above a new player
    EXPECT_EQ(Names(MapController::FindLocationsContainingItem(item, false, false)),
              std::vector<std::string>{"Harbour"})
        << "no prioritized entry: the plain ones answer, the level filter holds";
    // The second argument lifts the level filter, which brings in Library at level 3.
    EXPECT_EQ(Names(MapController::FindLocationsContainingItem(item, true, false)),
              (std::vector<std::string>{"Harbour", "Library"}));
    Reward("Greenhouse", item, true);
    EXPECT_EQ(Names(MapController::FindLocationsContainingItem(item, false, false)),
              std::vector<std::string>{"Greenhouse"})
        << "a prioritized entry wins";
    // The third argument lets plain entries answer beside prioritized ones. Library stays out,
    // because the level filter is on again.
    EXPECT_EQ(Names(MapController::FindLocationsContainingItem(item, false, true)),
              (std::vector<std::string>{"Harbour", "Greenhouse"}));
    // An item no location offers gives an empty list, even with both filters relaxed.
    EXPECT_TRUE(MapController::FindLocationsContainingItem("Items.HOTools.Hammer", true, true).empty());
}

TEST_F(MapControllerTest, TheCacheKeepsItsChoiceUntilTheItemArrivesOrTheLocationLocks) {
    const std::string item = "Items.HOTools.Beetle";
    Reward("Harbour", item, true);
    Reward("Greenhouse", item, true);
    // Two locations qualify equally and the choice between them is random, so the seed makes the
    // run repeatable.
    Randomizer::InitState(7);
    const auto first = MapController::FindLocationContainingItem(item, true, true);
    ASSERT_TRUE(first);
    // If each call made a fresh, even pick between the two, twenty matching answers would come up
    // about once in a million runs. Agreement here therefore means the cached choice is used.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(MapController::FindLocationContainingItem(item, true, true), first) << "call " << i;
    ASSERT_TRUE(MapController::randomLocationsCache.count(item));

    // Any amount of the item received clears its entry.
    PlayerController::Instance()->Inventory()->AddInventoryItem(CurrentGameState::Instance()->GetModel<ItemModel>(item),
                                                                1, false);
    // The entry must be gone before the next search, which then chooses anew and fills the cache
    // again.
    EXPECT_FALSE(MapController::randomLocationsCache.count(item));

    // A cached location that gained key items is dropped and the open one chosen.
    const auto again = MapController::FindLocationContainingItem(item, false, true);
    ASSERT_TRUE(again);
    // The lock goes on whichever location was chosen, so the test holds for either pick. The
    // remaining one is then the only open candidate.
    Lock(again->Name());
    const auto other = MapController::FindLocationContainingItem(item, false, true);
    ASSERT_TRUE(other);
    EXPECT_NE(other->Name(), again->Name());
    // The replacement must be stored too, not just returned. Indexing a missing key would insert a
    // null, which fails this comparison.
    EXPECT_EQ(MapController::randomLocationsCache[item], other);
}

TEST_F(MapControllerTest, AnItemNodesPathPrefersALocationWithoutKeysAndKeepsTheFirstWhenAllNeedThem) {
    // One row of the table: the item to search for, whether Greenhouse is locked as well, and the
    // location expected. Harbour is locked in every row, so what varies is the second lock and
    // whether the name is an item node.
    struct Case {
        const char* label;
        std::string item;  // an item node's path, or a name that is none
        bool lockSecond;
        std::string expected;
    };
    for (const Case& c : {Case{"item node, first locked", "Items.HOTools.Pendant", false, "Greenhouse"},
                          Case{"item node, all locked", "Items.HOTools.Boomerang", true, "Harbour"},
                          Case{"no item node", "Items.Nothing.Here", false, "Harbour"}}) {
        Reward("Harbour", c.item, true);
        Reward("Greenhouse", c.item, true);
        // All rows run in one world, so locks left by the row before are cleared first. The
        // rewards may stay, since each row uses an item of its own.
        Location("Harbour")->LocationData()->ItemsNeeded.clear();
        Location("Greenhouse")->LocationData()->ItemsNeeded.clear();
        Lock("Harbour");
        if (c.lockSecond) Lock("Greenhouse");
        // With Pendant, Harbour needs a key and Greenhouse doesn't, so Greenhouse wins. With
        // Boomerang both need one and the first, Harbour, is kept. The last name is no item node,
        // so keys are not weighed and Harbour answers although it is locked.
        const auto chosen = MapController::FindLocationContainingItem(c.item, false, false);
        ASSERT_TRUE(chosen) << c.label;
        EXPECT_EQ(chosen->Name(), c.expected) << c.label;
    }
}

TEST_F(MapControllerTest, LookupsAnswerNoneForMissingNodesAndLogTheNameOnce) {
    qmtest::QuietLog quiet;
    auto sector = std::make_shared<SectorModel>();
    sector->SetName("Empty");
    // A sector without locations has no level to take, and INT_MAX places it above any real one.
    EXPECT_EQ(MapController::GetSectorLevel(*sector), INT_MAX);
    const auto waterfront = MapController::GetSectorModel("Waterfront");
    ASSERT_TRUE(waterfront);
    EXPECT_EQ(MapController::GetSectorLevel(*waterfront), 1);
    // The sizes are compared with an ASSERT because the next check indexes the list.
    ASSERT_EQ(waterfront->LocationModels().size(), waterfront->Locations.size());
    EXPECT_EQ(waterfront->LocationModels()[1]->Model(), Location("Greenhouse"))
        << "the links resolve to the nodes (the airship station first)";

    // The first link leads nowhere and is passed over, so the level comes from Library alone: 3.
    sector->Locations = {"Locations.Nowhere", "Locations.Library"};
    EXPECT_EQ(MapController::GetSectorLevel(*sector), 3);
    // The call is repeated on purpose: the second one meets the same missing name and must not log
    // it again.
    EXPECT_EQ(MapController::GetSectorLevel(*sector), 3);
    EXPECT_EQ(log_.Count("Locations.Nowhere"), 1) << "logged once";

    EXPECT_EQ(MapController::FindSectorModelContainingLocation("Locations.Harbour"),
              MapController::GetSectorModel("OldTown"));
    EXPECT_FALSE(MapController::FindSectorModelContainingLocation("Locations.Nowhere"));
    EXPECT_FALSE(MapController::GetSectorModel("Nowhere"));
    EXPECT_FALSE(MapController::GetNPCModel("", "Grumbler")) << "a group path is no monster";
    EXPECT_FALSE(map->ShowSector("Nowhere"));
    EXPECT_FALSE(map->ShowSector("Nowhere"));
    EXPECT_EQ(log_.Count("sector Nowhere"), 1);

    // A monster record naming no node answers none.
    auto record = std::make_shared<NPCData::NPCState>();
    record->NPCPath = "NPC.Enemies.Ghost";
    // The record's path matches no node. A search over the records has to step past it, and
    // showing that monster has to fail without an object to show.
    NPCGenerator::Instance()->npcData()->NPCList.push_back(record);
    EXPECT_FALSE(MapController::FindExistingNPCContainingItem(kKey));
    EXPECT_FALSE(map->ShowNPC("NPC.Enemies.Ghost", "", -1));
    EXPECT_EQ(log_.Count("monster NPC.Enemies.Ghost"), 1);
}

TEST_F(MapControllerTest, MonstersByNameAndIdAndTheirRewards) {
    const auto kind = CurrentGameState::Instance()->GetModel<NPCModel>("NPC.Enemies.Grumbler");
    ASSERT_TRUE(kind);
    std::vector<Monster*> made;
    // Two monsters share a kind and a name and differ in ID, so made[0] is ID 3 and made[1] is ID
    // 5.
    for (int id : {3, 5}) {
        auto state = std::make_shared<NPCData::NPCState>();
        state->NPCPath = kind->GetFullPath();
        state->NPCName = "Grumbler";
        state->ID = id;
        state->ItemsReward.push_back(std::make_shared<InventoryModel::Item>(kKey, 1));
        // The same record object goes into the generator's list and into the monster. Searches
        // over records and searches over map objects therefore see one state, and marking it dead
        // below affects both.
        NPCGenerator::Instance()->npcData()->NPCList.push_back(state);
        auto* go = engine::GameObject::Create("Grumbler" + std::to_string(id));
        auto* monster = go->AddComponent<Monster>();
        monster->Init(kind, state);
        made.push_back(monster);
    }
    // An ID of -1 accepts any monster of the name, and the first one made answers.
    EXPECT_EQ(map->GetMonster("Grumbler", -1), made[0]);
    EXPECT_EQ(map->GetMonster("Grumbler", 5), made[1]);
    EXPECT_EQ(map->GetMonster("Grumbler", 7), nullptr) << "others of the name are no answer";
    EXPECT_EQ(map->GetMonster(*kind, "", 5), made[1]) << "an empty name is the kind's";
    EXPECT_EQ(map->GetMonsters(*kind).size(), 2u);
    MapController::StatePtr state;
    // The second argument is an output: it receives the record of the monster that holds the item,
    // while the kind is the return value.
    EXPECT_EQ(MapController::FindExistingNPCContainingItem(kKey, state), kind);
    EXPECT_EQ(state, made[0]->state);
    EXPECT_EQ(map->FindNPCContainingItem(kKey), made[0]);
    made[0]->state->MonsterState = MonsterState::Dead;
    EXPECT_EQ(MapController::FindExistingNPCContainingItem(kKey, state), kind);
    EXPECT_EQ(state, made[1]->state) << "a dead monster yields nothing";

    // Only the quest history knows the kind: the node answers with no state.
    for (auto* m : made) m->state->MonsterState = MonsterState::Dead;
    // This reward is added to the kind, not to a record. With both monsters dead, the kind can be
    // found only through the history entry made next.
    kind->ItemsReward.push_back(std::make_shared<InventoryModel::Item>("Items.Weapons.Slingshot", 1));
    GameController::Instance()->AddMonsterToHistory(kind->GetFullPath());
    EXPECT_EQ(MapController::FindAnyNPCContainingItem("Items.Weapons.Slingshot", state), kind);
    // The variable still held the second monster's record from the search before, so this shows
    // that the call resets it when no living monster answers.
    EXPECT_FALSE(state);
}

TEST_F(MapControllerTest, MiraclesMatchTheItemNodeItselfOnAnyUpgradeLevel) {
    const auto slingshot = CurrentGameState::Instance()->GetModel<ItemModel>("Items.Weapons.Slingshot");
    ASSERT_TRUE(slingshot);
    auto miracle = std::make_shared<MiracleOfTheWorldModel>();
    miracle->SetName("Tower");
    // The first upgrade level needs nothing and the slingshot appears only on the second, so a
    // search that stopped at the first level would miss it.
    MiracleOfTheWorldModel::UpgradeInfo first, second;
    second.ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>(slingshot, 2));
    miracle->UpgradeLevels = {first, second};
    auto group = std::make_shared<DataNode>(MiracleOfTheWorldModel::MiraclesGroupName);
    group->AddNode(miracle);
    // The loaded group goes before the new one of the same name is added, which leaves the test's
    // miracle as the only one.
    CurrentGameState::Instance()->StaticDataRoot()->RemoveNode(MiracleOfTheWorldModel::MiraclesGroupName);  // shipped
    CurrentGameState::Instance()->StaticDataRoot()->AddNode(group);
    auto copy = std::make_shared<ItemModel>();  // the same path, another node
    copy->SetName("Slingshot");
    ASSERT_EQ(map->Miracles().size(), 1u);
    EXPECT_EQ(MapController::FindMiracleContainingItem(slingshot), map->Miracles().front());
    EXPECT_FALSE(MapController::FindMiracleContainingItem(copy));
    EXPECT_FALSE(MapController::FindMiracleContainingItem(nullptr));
}

TEST_F(MapControllerTest, ShowOperationsAnswerFalseOnceTheSceneChanges) {
    const auto tpl = engine::Resources::ParseTemplate(
        R"({"name": "OldTown", "components": [{"type": "BoxCollider", "size": [100, 60, 1]},
            {"type": "MapSector", "SectorName": "OldTown"}]})",
        "test");
    ASSERT_TRUE(tpl);
    auto* go = engine::Resources::Instantiate(*tpl);
    ASSERT_TRUE(go);
    // The sector is looked up after one frame, which gives its component the chance to start.
    Frames(1);
    ASSERT_EQ(map->GetSector("OldTown"), go->GetComponent<MapSector>());
    EXPECT_TRUE(map->ShowLocation(Location("Harbour")));
    // Greenhouse belongs to Waterfront, and only an OldTown object was created.
    EXPECT_FALSE(map->ShowLocation(Location("Greenhouse"))) << "its sector has no object on this map";
    // Harbour could be shown a moment ago, so its failure below comes from the ending level and
    // not from missing data.
    map->OnLevelEnding();
    // All four calls run while the list is built, before the first check, so none is skipped when
    // another gives the wrong answer.
    for (bool shown : {map->ShowLocation(Location("Harbour")), map->ShowSector("OldTown"),
                       map->ShowNPCByName("Grumbler", -1), map->ShowLocationWithItem(kKey, false)})
        EXPECT_FALSE(shown);
}

}  // namespace

// The quest pads' item guide reaches these searches through the hooks the town installs.
TEST_F(MapControllerTest, TheItemGuideFindsLocationsAndNoMonsterWhereNoneHoldsTheItem) {
    const std::string item = "Items.HOTools.Magnet";
    // Asked first without a reward, so the later true can come only from the entry added to
    // Harbour.
    EXPECT_FALSE(ItemGuideHooks::mapHasLocationWithItem(item));
    Reward("Harbour", item, false);
    EXPECT_TRUE(ItemGuideHooks::mapHasLocationWithItem(item));
    EXPECT_FALSE(ItemGuideHooks::livingMonsterHoldsItem(item)) << "no monster on the map";
    EXPECT_FALSE(ItemGuideHooks::showMonsterAbsence("Items.Keys.Nothing", nullptr)) << "no kind holds it";
}

TEST_F(MapControllerTest, QuestTasksFindLivingMonstersByKindAndNameAndRemoveThemByName) {
    const auto kind = CurrentGameState::Instance()->GetModel<NPCModel>("NPC.Enemies.Grumbler");
    ASSERT_TRUE(kind);
    const auto data = NPCGenerator::Instance()->npcData();
    std::vector<Monster*> shown;
    // Three monsters of one kind, two of them with the same name, so removal by name has to take
    // both and leave the third.
    for (const char* name : {"Grim", "Grim", "Other"}) {
        auto state = std::make_shared<NPCData::NPCState>();
        state->NPCPath = kind->GetFullPath();
        state->NPCName = name;
        data->NPCList.push_back(state);
        auto* monster = engine::GameObject::Create(name)->AddComponent<Monster>();
        monster->Init(kind, state);
        shown.push_back(monster);
    }
    EXPECT_TRUE(QuestTaskHooks::hasLivingMonster(kind->GetFullPath(), "Grim"));
    // An empty name accepts any monster of the kind.
    EXPECT_TRUE(QuestTaskHooks::hasLivingMonster(kind->GetFullPath(), ""));
    EXPECT_FALSE(QuestTaskHooks::hasLivingMonster(kind->GetFullPath(), "Nobody"));
    // The name alone is not enough: Grim lives, but not under this kind.
    EXPECT_FALSE(QuestTaskHooks::hasLivingMonster("NPC.Enemies.Ghost", "Grim"));

    // Without simulation the removal works on the monsters on the map, and the results are checked
    // after one frame has run.
    QuestTaskHooks::removeMonsters("Grim", false);
    app().Step(1 / 60.f);
    EXPECT_FALSE(QuestTaskHooks::hasLivingMonster(kind->GetFullPath(), "Grim"));
    EXPECT_EQ(map->GetMonsters("Grim").size(), 0u) << "both monsters of the name leave the map";
    ASSERT_EQ(map->GetMonsters("Other").size(), 1u);
    ASSERT_EQ(data->NPCList.size(), 1u) << "their records are cleaned out";

    // With simulation the record is gone as soon as the call returns, so no frame is run before
    // the check.
    QuestTaskHooks::removeMonsters("Other", true);
    EXPECT_TRUE(data->NPCList.empty()) << "the simulation removes the records";
}

namespace {

TEST_F(MapControllerTest, FriendCitizensLeaveWhenUnlistedAndOnlySleepersAreWoken) {
    std::vector<std::shared_ptr<FriendDataForCitizen>> records;
    // These references read as null once their object is destroyed, which lets the test ask about
    // citizens that have left.
    std::vector<engine::Ref<FriendCitizen>> citizens;
    for (int i = 0; i < 4; ++i) {
        records.push_back(std::make_shared<FriendDataForCitizen>());
        records.back()->FriendID = "F" + std::to_string(i);
        auto* c = engine::GameObject::Create("Friend" + std::to_string(i))->AddComponent<FriendCitizen>();
        c->friendData = records.back();
        citizens.emplace_back(c);
    }
    // No frame has run yet, so a citizen joins the map's list as soon as the component is added.
    ASSERT_EQ(map->friendCitizens.size(), 4u);
    // A record equal in content but not the same object does not keep its citizen.
    auto lookalike = std::make_shared<FriendDataForCitizen>(*records[1]);
    // Records 0 and 2 are passed as the same objects and keep their citizens. The copy carries the
    // ID of record 1 but is another object, so citizen 1 leaves together with the unlisted citizen
    // 3.
    map->UpdateFriendCitizens({records[0], lookalike, records[2]});
    EXPECT_FALSE(citizens[1]) << "unlisted by identity: destroyed at once";
    EXPECT_FALSE(citizens[3]);
    ASSERT_EQ(map->friendCitizens.size(), 2u);

    // Two sleepers side by side: walking the live list would skip the second.
    for (int i = 0; i < 3; ++i) {
        auto* c = engine::GameObject::Create("Sleeper" + std::to_string(i))->AddComponent<FriendCitizen>();
        c->friendData = std::make_shared<FriendDataForCitizen>();
        // The first two of the new three are asleep. They follow the four earlier entries, so they
        // are citizens 4 and 5.
        c->WithZZZ = i < 2;
        citizens.emplace_back(c);
    }
    // The data is held separately because its citizen is destroyed by the wake-up, while the stamp
    // is read afterwards.
    const auto firstSleeper = citizens[4]->friendData;
    map->WakeUpAllFriendCitizens();
    // Two citizens kept from above plus three new ones, less the two sleepers, make three.
    EXPECT_EQ(map->friendCitizens.size(), 3u) << "the two sleepers leave, the awake three stay";
    for (const auto& ref : map->friendCitizens) {
        auto* c = dynamic_cast<FriendCitizen*>(ref.Get());
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->WithZZZ);
        EXPECT_EQ(c->friendData->LastWakeup, 0) << "an awake friend is not woken";
    }
    EXPECT_GT(firstSleeper->LastWakeup, 0) << "the wake-up is stamped";
    // The map's list drops the sleepers at once, but their objects are checked only after a frame,
    // unlike the unlisted citizens above.
    app().Step(1 / 60.f);
    EXPECT_FALSE(citizens[4]);
    EXPECT_FALSE(citizens[5]);
}

TEST_F(MapControllerTest, ASimulatedKillSpendsWeaponsPaysRoundedRewardsAndOneOfEachItem) {
    const auto kind = CurrentGameState::Instance()->GetModel<NPCModel>("NPC.Enemies.Grumbler");
    ASSERT_TRUE(kind);
    // The kind's rewards are set to known numbers and the additional ones cleared, so nothing else
    // can add to the sums below.
    kind->experienceReward = 5;
    kind->coinsReward = 3;
    kind->ItemsReward = {std::make_shared<InventoryModel::Item>("Items.HOTools.LightBulb", 3)};
    kind->AdditionalItemsReward.clear();
    EXPECT_FALSE(MapController::SimulateMonsterAttack(kind)) << "no living record";

    auto* player = PlayerController::Instance();
    const auto& inventory = player->Inventory();
    const auto& info = player->PlayerInfo();
    const auto slingshot = CurrentGameState::Instance()->GetModel<ItemModel>("Items.Weapons.Slingshot");
    // The inventory has no entry for an item the player doesn't hold, so that case counts as zero.
    const auto bulbs = [&] {
        const auto entry = inventory->GetInventoryItem("Items.HOTools.LightBulb");
        return entry ? entry->Count : 0;
    };
    struct Case {
        float xp, coins;
        int xpGained, coinsGained;
    };
    // Halves go to the even neighbour: 2.5 -> 2, 4.5 -> 4, 3.5 -> 4, 7.5 -> 8.
    for (const Case& c : {Case{0.5f, 1.5f, 2, 4}, Case{0.7f, 2.5f, 4, 8}}) {
        // The modifiers are factors on the kind's 5 experience and 3 coins. The first row gives 5
        // x 0.5 = 2.5 and 3 x 1.5 = 4.5, the second 5 x 0.7 = 3.5 and 3 x 2.5 = 7.5.
        player->Modifiers()->MonsterXPReward = c.xp;
        player->Modifiers()->MonsterCoinsReward = c.coins;
        // Each round needs a new record, since the kill removes the one it used.
        auto state = NPCGenerator::Instance()->CreateNewState(kind, "Grumbler");
        ASSERT_TRUE(state);
        inventory->AddInventoryItem(slingshot, 2, false);
        // The player keeps the gains of the first round, so the checks compare differences and not
        // totals.
        const int xp = info->Experience(), coins = info->Coins(), held = bulbs();
        int killed = 0;
        // The lambda writes to a local variable by reference, so the hook is taken off again
        // before the round ends and that variable goes away.
        const auto hook = GameController::Instance()->OnNotify.Add(
            [&](const engine::serial::Any&, GameEventType e) { killed += e == GameEventType::MonsterKilled; });
        EXPECT_TRUE(MapController::SimulateMonsterAttack(kind)) << c.xp;
        GameController::Instance()->OnNotify.Remove(hook);
        EXPECT_EQ(info->Experience() - xp, c.xpGained) << c.xp;
        EXPECT_EQ(info->Coins() - coins, c.coinsGained) << c.coins;
        EXPECT_EQ(bulbs() - held, 1) << "one of the reward whatever its count";
        EXPECT_EQ(inventory->GetInventoryItem("Items.Weapons.Slingshot")->Count, 1) << "one weapon spent of two";
        // The unspent slingshot is removed so that the next round again starts with exactly the
        // two it adds.
        inventory->RemoveInventoryItem("Items.Weapons.Slingshot", 1, ResourceAnalytics::ItemSpentType::Unknown);
        EXPECT_EQ(killed, 1);
        EXPECT_TRUE(NPCGenerator::Instance()->GetAliveData(kind->GetFullPath()).empty()) << "the record is gone";
    }
}

}  // namespace
