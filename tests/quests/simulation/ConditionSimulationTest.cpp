// The conditions' simulated forms over the shipped world: the item search's routes, its budget and depth,
// and the scene, kill, room-slot and collection forms.
#include <gtest/gtest.h>

#include "SimulationTestSupport.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "inventory/CollectionModel.h"
#include "quests/CompleteHOCondition.h"
#include "quests/KillMonsterCondition.h"
#include "quests/QuestModel.h"
#include "quests/conditions/MiracleOfTheWorldBuildCondition.h"
#include "quests/conditions/OpenPlayerRoomSlotCondition.h"
#include "town/npc/NPCGenerator.h"

namespace conditionsim {

using Item = InventoryModel::Item;
using ItemPtr = std::shared_ptr<Item>;
using namespace std::chrono_literals;

const std::string kBrassKey = "Items.Keys.BrassKey";
const std::string kWateringCan = "Items.Keys.WateringCan";  // no price: it can never be bought
const std::string kToken = "Items.Keys.Token";
const std::string kSeedPacket = "Items.Keys.SeedPacket";
const std::string kHammer = "Items.HOTools.Hammer";  // 60 coins
const std::string kGreenhouse = "Locations.Greenhouse";
const std::string kOrchard = "Locations.Orchard";  // level 5
const std::string kGrumbler = "NPC.Enemies.Grumbler";
// The weapon an attack on the Grumbler needs and uses up.
const std::string kSlingshot = "Items.Weapons.Slingshot";
// One each of the ticket, suitcase and postcard completes Collections.Arrival, which yields the
// chest.
const std::string kTicket = "Items.Collections.Arrival.Ticket";
const std::string kSuitcase = "Items.Collections.Arrival.Suitcase";
const std::string kPostcard = "Items.Collections.Arrival.Postcard";
const std::string kChest = "Items.Collections.Arrival.TravelChest";

ItemPtr Need(const std::string& path, int count = 1) { return std::make_shared<Item>(path, count); }

// The world is started in the constructor, so a test body begins with a running storyline. The
// conditions under test are linked to one bare quest, and what they log gathers in one context.
class ConditionSimulationTest : public simtest::SimulationWorld {
protected:
    ConditionSimulationTest() {
        StartWorld();
        quest->SetName("Q");
    }
    // No location, monster or recipe yields anything unless the test says so.
    void Isolate() {
        // Only these three routes are closed. Holding the item, completing a collection and buying
        // it still work, so a test that must fail also has to rule those out, for example with
        // zero coins. The base fixture puts the hooks back.
        SimulationHooks::locationsWithItem = [](const std::string&, bool) {
            return std::vector<std::shared_ptr<LocationModel>>{};
        };
        SimulationHooks::findMonsterWithItem = [](const std::string&) { return std::nullopt; };
        SimulationHooks::findRecipe = [](const std::string&) { return std::nullopt; };
    }
    std::shared_ptr<LocationModel> Location(const std::string& path) { return state_->GetModel<LocationModel>(path); }
    // Writes into the location's live data, which a simulated unlock then changes. Keys() reads
    // the same list back to show what is still owed.
    void SetKeys(const std::string& path, std::vector<ItemPtr> keys) {
        Location(path)->LocationData()->ItemsNeeded = std::move(keys);
    }
    // Names only: a key needed twice appears once, without its count.
    std::vector<std::string> Keys(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& k : Location(path)->LocationData()->ItemsNeeded) names.push_back(k->ItemName);
        return names;
    }
    // The condition gets a raw pointer to the host quest, which the fixture keeps alive for the
    // whole test.
    std::shared_ptr<FindItemCondition> FindCondition(const std::string& path, int count = 1) {
        auto c = std::make_shared<FindItemCondition>();
        c->ItemToFind = Need(path, count);
        c->LinkWithHost(quest.get());
        return c;
    }

    std::shared_ptr<QuestModel> quest = std::make_shared<QuestModel>();
    // DebugLog grows from one simulation to the next, so a test clears it before it compares or
    // counts a later run's lines.
    SimulationContext context{"Q"};
};

TEST_F(ConditionSimulationTest, AnItemHeldInTheNeededAmountSucceedsAtOnceAndQuietly) {
    Isolate();
    SetHeld(kBrassKey, 2);
    EXPECT_TRUE(FindCondition(kBrassKey, 2)->Simulate(context));
    EXPECT_EQ(context.DebugLog, "");
    EXPECT_EQ(Held(kBrassKey), 2) << "nothing spent";
}

TEST_F(ConditionSimulationTest, TheBudgetEndsTwoSecondsAfterTheRunBegan) {
    Isolate();
    SetHeld(kBrassKey, 1);
    ASSERT_TRUE(FindCondition(kBrassKey)->Simulate(context));  // the run begins now
    clock->Advance(2000ms);
    // Nothing can yield the watering can, so the search fails inside the budget as well as past
    // it. Only the log tells the two apart.
    EXPECT_FALSE(FindItemCondition::SimulateFindItem(Item(kWateringCan, 1), context));
    EXPECT_EQ(Occurrences(context.DebugLog, "\nTIMEOUT!"), 0) << "2 s exactly is still within the budget";
    // 2000 ms passes and 2001 ms does not: the budget ends strictly after two seconds.
    clock->Advance(1ms);
    context.DebugLog.clear();
    EXPECT_FALSE(FindItemCondition::SimulateFindItem(Item(kWateringCan, 1), context));
    EXPECT_EQ(context.DebugLog, "\nTIMEOUT!");
}

// The fixture clears startTime and no find condition runs here to set it. The unlock, kill and
// miracle forms search for their items without starting a budget of their own, so each search ends
// at once with a single timeout line.
TEST_F(ConditionSimulationTest, SearchesBeforeAnyRunFindTheBudgetSpent) {
    Isolate();
    // Neither item may be held, or the search would succeed from the inventory before it looks at
    // the clock.
    SetHeld(kWateringCan, 0);
    SetHeld(kSlingshot, 0);
    SetKeys(kGreenhouse, {Need(kWateringCan)});
    // One living Grumbler takes the kill condition past its check for a monster and on to the
    // search for the weapon.
    TownConditionHooks::aliveMonsters = [](const std::string& path) { return path == kGrumbler ? 1 : 0; };
    SimulationHooks::miracleItemsNeeded = [](const std::string&) {
        return std::optional<SimulationHooks::Items>(SimulationHooks::Items{Need(kWateringCan)});
    };
    auto unlock = std::make_shared<UnlockLocationCondition>();
    unlock->LocationPath = kGreenhouse;
    auto kill = std::make_shared<KillMonsterCondition>();
    kill->NPCPath = kGrumbler;  // its attack needs a slingshot
    auto miracle = std::make_shared<MiracleOfTheWorldBuildCondition>();
    miracle->MiraclePath = "Miracles.StoneBell";
    for (const auto& [name, condition] : std::vector<std::pair<std::string, std::shared_ptr<BasicQuestCondition>>>{
             {"unlock", unlock}, {"kill", kill}, {"miracle", miracle}}) {
        condition->LinkWithHost(quest.get());
        context.DebugLog.clear();
        EXPECT_FALSE(condition->Simulate(context)) << name;
        EXPECT_EQ(Occurrences(context.DebugLog, "\nTIMEOUT!"), 1) << name << ": " << context.DebugLog;
    }
}

// A is the outermost recipe, and B, C and D lie one, two and three levels inside it. The attempt
// at D is therefore logged and then stopped at level 3, so the chain never gets as far as crafting
// E.
TEST_F(ConditionSimulationTest, CraftingStopsAtTheThirdNestedRecipe) {
    Isolate();
    // A needs B, B needs C, C needs D, D needs E; nothing yields E.
    SimulationHooks::findRecipe = [](const std::string& path) -> std::optional<SimulationHooks::Recipe> {
        static const std::map<std::string, std::string> from{
            {"Test.A", "Test.B"}, {"Test.B", "Test.C"}, {"Test.C", "Test.D"}, {"Test.D", "Test.E"}};
        const auto it = from.find(path);
        if (it == from.end()) return std::nullopt;
        return SimulationHooks::Recipe{{Need(it->second)}, Need(path)};
    };
    EXPECT_FALSE(FindCondition("Test.A")->Simulate(context));
    EXPECT_EQ(Occurrences(context.DebugLog, "\nCraft recursion level is 3. Breaking!"), 1) << context.DebugLog;
    EXPECT_EQ(Occurrences(context.DebugLog, "\nTrying to craft item Test.D"), 1);
    EXPECT_EQ(Occurrences(context.DebugLog, "\nTrying to craft item Test.E"), 0) << "E has no recipe";
    // The level is a static shared by all searches. One that was not given back would make later
    // searches stop at a shallower depth.
    EXPECT_EQ(FindItemCondition::craftLevel, 0) << "every failed attempt gave its level back";

    // A successful attempt gives its level back too.
    SimulationHooks::findRecipe = [](const std::string& path) -> std::optional<SimulationHooks::Recipe> {
        if (path != kSeedPacket) return std::nullopt;
        return SimulationHooks::Recipe{{Need(kToken)}, Need(kSeedPacket)};
    };
    SetHeld(kToken, 1);
    SetHeld(kSeedPacket, 0);
    // Starting from 1 shows that the attempt restores the level it found and does not simply reset
    // it to 0.
    FindItemCondition::craftLevel = 1;
    // Calls the crafting route directly, so neither the held check nor another route can produce
    // the packet.
    EXPECT_TRUE(FindItemCondition::SimulateFindInCraft(Item(kSeedPacket, 1), context));
    EXPECT_EQ(Held(kSeedPacket), 1);
    EXPECT_EQ(Held(kToken), 0) << "the ingredient was used";
    EXPECT_EQ(FindItemCondition::craftLevel, 1);
}

TEST_F(ConditionSimulationTest, ALocationWhoseSecondKeyCannotBeFoundStaysLockedAndTheNextIsTried) {
    Isolate();
    // The lambda holds `this`, so it must not outlive the test. The base fixture's destructor
    // replaces it with the saved hook.
    SimulationHooks::locationsWithItem = [this](const std::string& item, bool) {
        if (item != kHammer) return std::vector<std::shared_ptr<LocationModel>>{};
        return std::vector{Location(kGreenhouse), Location(kOrchard)};
    };
    SetHeld(kBrassKey, 1);
    SetHeld(kWateringCan, 0);
    SetKeys(kGreenhouse, {Need(kBrassKey), Need(kWateringCan)});
    // The hammer costs 60 coins, so an empty purse keeps the shop from supplying it once the
    // locations have failed.
    Profile().SetCoins(0);
    // The Orchard has to be out of reach by level, or its refusal below would not be the one
    // expected.
    ASSERT_LT(Profile().Level(), Location(kOrchard)->NeededLevel());

    EXPECT_FALSE(FindCondition(kHammer)->Simulate(context));
    EXPECT_EQ(Held(kBrassKey), 0) << "the first key was spent";
    // Keys are paid one at a time and a paid key leaves the list at once. A failed unlock keeps
    // that progress: brass key and watering can become watering can alone.
    EXPECT_EQ(Keys(kGreenhouse), std::vector<std::string>{kWateringCan});
    const auto locked = context.DebugLog.find("\nLocation Locations.Greenhouse is locked.");
    ASSERT_NE(locked, std::string::npos) << context.DebugLog;
    // Searching from the Greenhouse line onwards proves the order: the failed unlock moves on to
    // the next location and does not end the route.
    EXPECT_NE(context.DebugLog.find("\nLocation Orchard is unavailable by level(5)", locked), std::string::npos)
        << "the next location was examined after it:" << context.DebugLog;
}

TEST_F(ConditionSimulationTest, ACompleteCollectionIsHandedIn) {
    Isolate();
    for (const auto& piece : {kTicket, kSuitcase, kPostcard}) SetHeld(piece, 1);
    SetHeld(kChest, 0);
    const auto collection = state_->GetModel<CollectionModel>("Collections.Arrival");
    ASSERT_TRUE(collection && collection->Data());
    // Both counters are read first and compared as differences, so the test does not depend on
    // what the shipped profile starts with.
    const int collected = collection->Data()->CollectCount;
    const int collections = Profile().CollectionsNum();

    EXPECT_TRUE(FindCondition(kChest)->Simulate(context)) << context.DebugLog;
    EXPECT_EQ(Held(kChest), 1);
    // The inventory is keyed by path while the analytics report the model's name, so each piece
    // needs both. Exactly one spend per piece is expected, marked as a collection's.
    for (const auto& [piece, name] : {std::pair{kTicket, "Ticket"}, {kSuitcase, "Suitcase"}, {kPostcard, "Postcard"}}) {
        EXPECT_EQ(Held(piece), 0) << piece;
        EXPECT_EQ(SpendActions(name), std::vector<std::string>{"Collection"}) << piece;
    }
    EXPECT_EQ(collection->Data()->CollectCount, collected + 1);
    EXPECT_EQ(Profile().CollectionsNum(), collections + 1);
}

TEST_F(ConditionSimulationTest, AnIncompleteCollectionSearchesItsItemsOnce) {
    Isolate();
    // Every item, the pieces too, comes from the collection: a nested search must be refused.
    const auto real = SimulationHooks::findCollection;
    // The shipped hook is copied before it is replaced. Calling it through SimulationHooks inside
    // the lambda would call the lambda itself without end.
    SimulationHooks::findCollection = [real](const std::string&) { return real(kChest); };
    // A held ticket needs no search, which leaves the suitcase and the postcard. The incomplete
    // line is thus expected 1 + 2 = 3 times: for the chest, then for each missing piece, whose own
    // search asks the collection again.
    SetHeld(kTicket, 1);
    SetHeld(kSuitcase, 0);
    SetHeld(kPostcard, 0);
    SetHeld(kChest, 0);

    EXPECT_FALSE(FindCondition(kChest)->Simulate(context));
    EXPECT_NE(context.DebugLog.find("\nCollection Arrival: item needed " + kSuitcase), std::string::npos);
    EXPECT_EQ(Occurrences(context.DebugLog, "\nCollection Arrival is incomplete"), 3)
        << "once for the chest, once in each piece's search" << context.DebugLog;
    EXPECT_EQ(Occurrences(context.DebugLog, "\nFailed to retrieve item " + kSuitcase), 1);
    EXPECT_EQ(Occurrences(context.DebugLog, "\nFailed to retrieve item " + kPostcard), 1);
    // The flag is what refuses the nested search. Left set, it would refuse the collection route
    // to every later search too.
    EXPECT_FALSE(FindItemCondition::collectionSearchInProgress);
    EXPECT_EQ(Held(kTicket), 1) << "nothing handed in";
}

TEST_F(ConditionSimulationTest, TheMonsterRouteGivesUpAfterABoundedNumberOfKills) {
    Isolate();
    // A monster that is always there and never drops the item.
    SimulationHooks::findMonsterWithItem = [](const std::string&) {
        return std::optional<SimulationHooks::Monster>(SimulationHooks::Monster{kGrumbler, true});
    };
    TownConditionHooks::aliveMonsters = [](const std::string&) { return 1; };
    // The attack needs no items, so a missing weapon cannot end the hunt early.
    SimulationHooks::monsterItemsNeeded = [](const std::string&) { return SimulationHooks::Items{}; };
    int kills = 0;
    // Counts the attack and reports success, as the count is above zero from the first call on.
    SimulationHooks::attackMonster = [&kills](const std::string&) { return ++kills > 0; };
    // The monster route is called directly, with no condition's run to begin the budget, so the
    // test begins it. Without this the search would time out at once.
    FindItemCondition::startTime = clock->Now();

    EXPECT_FALSE(FindItemCondition::SimulateFindItemInMonster(Item(kWateringCan, 1), context));
    // The clock stands still in this half, so only the cap on kills can end the loop.
    EXPECT_EQ(kills, FindItemCondition::MaxMonsterKills);
    EXPECT_EQ(Occurrences(context.DebugLog, "\nStopped hunting " + kGrumbler + " for " + kWateringCan + " after " +
                                                std::to_string(FindItemCondition::MaxMonsterKills) + " kills"),
              1);

    // The clock bounds it too: a kill that takes past the budget ends the route.
    kills = 0;
    SimulationHooks::attackMonster = [this, &kills](const std::string&) {
        // The budget still counts from the start set above. After one kill 1.5 s have passed,
        // which is within 2 s; after the second it is 3 s, so the route stops at two kills, well
        // before the cap matters.
        clock->Advance(1500ms);
        return ++kills > 0;
    };
    context.DebugLog.clear();
    EXPECT_FALSE(FindItemCondition::SimulateFindItemInMonster(Item(kWateringCan, 1), context));
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Occurrences(context.DebugLog, "\nTIMEOUT!"), 1);
}

TEST_F(ConditionSimulationTest, ItemsForMoneyOrAdsCountAsObtainableOthersAreBought) {
    Isolate();
    FindItemCondition::startTime = clock->Now();
    // For these two price types the search answers true but buys nothing: the item is not added
    // and no purchase is logged. The model is made by hand to set the price type.
    for (const auto price : {ItemModel::PriceType::Money, ItemModel::PriceType::Ads}) {
        Item paid("Test.Paid", 1);
        paid.Model = std::make_shared<ItemModel>("Paid");
        paid.Model->PriceResource = price;
        paid.Model->Price = 3;
        context.DebugLog.clear();
        EXPECT_TRUE(FindItemCondition::SimulateFindItem(paid, context)) << static_cast<int>(price);
        EXPECT_EQ(Held("Test.Paid"), 0);
        EXPECT_EQ(Occurrences(context.DebugLog, "\nItem was bought"), 0);
    }

    SetHeld(kHammer, 0);
    // The same search with coins really pays. With 0 coins the price of 60 is refused and logged;
    // with 500 the hammer is added and 500 - 60 = 440 remain.
    Profile().SetCoins(0);
    context.DebugLog.clear();
    EXPECT_FALSE(FindItemCondition::SimulateFindItem(Item(kHammer, 1), context));
    EXPECT_NE(
        context.DebugLog.find("\nFailed to buy item " + kHammer + " Price resource:Coins, Price:60, Player have: 0"),
        std::string::npos)
        << context.DebugLog;

    Profile().SetCoins(500);
    context.DebugLog.clear();
    EXPECT_TRUE(FindItemCondition::SimulateFindItem(Item(kHammer, 1), context));
    EXPECT_NE(context.DebugLog.find("\nItem was bought " + kHammer), std::string::npos) << context.DebugLog;
    EXPECT_EQ(Held(kHammer), 1);
    EXPECT_EQ(Profile().Coins(), 440);
}

TEST_F(ConditionSimulationTest, ARoomSlotIsBoughtWithCoupons) {
    TownConditionHooks::slotInfo = [](const std::string& path) -> std::optional<TownConditionHooks::SlotInfo> {
        if (path != "PlayerRooms.Hall.Corner") return std::nullopt;
        return TownConditionHooks::SlotInfo{"", 50, "", true};
    };
    // The unlock hook alone decides the outcome. The player holds 10 coupons against a price of 50
    // in both runs, yet the second succeeds because the hook says yes. Price and coupons serve the
    // failure message.
    SimulationHooks::unlockSlot = [](const std::string&) { return false; };
    Profile().SetCoupons(10);
    OpenPlayerRoomSlotCondition slot;
    slot.SlotPath = "PlayerRooms.Hall.Corner";
    EXPECT_FALSE(slot.Simulate(context));
    EXPECT_FALSE(slot.Completed);
    EXPECT_EQ(context.DebugLog, "\nFailed to unlock slot PlayerRooms.Hall.Corner, price:50, player:10");

    SimulationHooks::unlockSlot = [](const std::string&) { return true; };
    context.DebugLog.clear();
    EXPECT_TRUE(slot.Simulate(context));
    EXPECT_TRUE(slot.Completed);

    // The unlock hook would still answer yes here, so the failure comes from the missing slot
    // record, which is checked first.
    slot.SlotPath = "PlayerRooms.Hall.Nowhere";
    context.DebugLog.clear();
    EXPECT_FALSE(slot.Simulate(context));
    EXPECT_EQ(context.DebugLog, "\nTrying to unlock non existing slot: PlayerRooms.Hall.Nowhere");
}

TEST_F(ConditionSimulationTest, ALockedSceneSpendsItsEnergyAndFails) {
    const auto location = Location(kGreenhouse);
    const int maxEnergy = Profile().GetCurrentMaxEnergy();
    ASSERT_GT(maxEnergy, 5);
    // The location stores its cost as a share of the maximum energy, so 5 units are written as 5 /
    // max. The assertion above keeps that share below one.
    location->NeededEnergyPortion = 5.f / static_cast<float>(maxEnergy);
    ASSERT_EQ(location->NeededEnergy(), 5);
    SetHeld(kWateringCan, 0);
    SetHeld(kBrassKey, 1);
    // The two keys are missing in different ways, none held and one of two held, and each way has
    // its own log text.
    SetKeys(kGreenhouse, {Need(kWateringCan), Need(kBrassKey, 2)});
    struct Case {
        float price;
        int spent;  // 5 x price, halves to the even neighbour
    };
    // 5 x 0.5 = 2.5 becomes 2 and 5 x 1.5 = 7.5 becomes 8. Both cases are needed: rounding halves
    // up would give 3 for the first, and cutting off would give 7 for the second.
    for (const Case c : {Case{0.5f, 2}, Case{1.5f, 8}}) {
        Modifiers().EnergyPrice = c.price;
        const int before = Profile().EnergySpent();
        context.DebugLog.clear();
        // No budget was begun, yet the exact log below has no timeout line: the keys are only
        // compared with the inventory and not searched for.
        EXPECT_FALSE(CompleteHOCondition::SimulateCompleteHO(location, nullptr, context)) << c.price;
        EXPECT_EQ(Profile().EnergySpent() - before, c.spent) << c.price;
        EXPECT_EQ(context.DebugLog, "\nThere is no required item " + kWateringCan +
                                        "\nThere is not enough required items\nNeeded:" + kBrassKey +
                                        ", count 2\nIn Inventory: 1\n");
        // Unlike the unlocking route, this one takes no key when some are missing, though the
        // energy is gone.
        EXPECT_EQ(Keys(kGreenhouse), (std::vector{kWateringCan, kBrassKey})) << "still locked";
        EXPECT_EQ(Held(kBrassKey), 1);
    }
}

// Isolate is not called, so the shipped hooks do the work: the monster, its weapon and its energy
// cost are the world's own.
TEST_F(ConditionSimulationTest, AKillAttacksALivingMonsterAndCountsIt) {
    auto kill = std::make_shared<KillMonsterCondition>();
    kill->NPCPath = kGrumbler;
    kill->LinkWithHost(quest.get());
    kill->Register();
    FindItemCondition::startTime = clock->Now();

    EXPECT_FALSE(kill->Simulate(context));
    EXPECT_EQ(context.DebugLog, "\nThere is no " + kGrumbler + " at the moment");

    ASSERT_TRUE(NPCGenerator::Instance()->CreateNewState(kGrumbler, ""));
    SetHeld(kSlingshot, 1);
    // At a price of 1 the energy spent equals the monster's plain cost, with no rounding in
    // between.
    Modifiers().EnergyPrice = 1.f;
    context.DebugLog.clear();
    // The snapshots enclose just the successful attack, so the difference holds its one kill.
    context.TakeSnapshotBefore();
    const int spent = Profile().EnergySpent();
    EXPECT_TRUE(kill->Simulate(context)) << context.DebugLog;
    context.TakeSnapshotAfter();
    context.TakeDiff();
    EXPECT_EQ(context.DebugLog, "\nAttacking Monster " + kGrumbler);
    EXPECT_EQ(Profile().EnergySpent() - spent, SimulationHooks::monsterEnergy(kGrumbler));
    ASSERT_TRUE(context.Diff.NPCKills.count(kGrumbler));
    EXPECT_EQ(context.Diff.NPCKills.at(kGrumbler).Count, 1);
    EXPECT_EQ(TownConditionHooks::aliveMonsters(kGrumbler), 0) << "its record is gone; no map object was made";
    EXPECT_EQ(Held(kSlingshot), 0) << "the weapon was spent";
}

}  // namespace conditionsim
