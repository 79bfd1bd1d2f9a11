/*
 * Runs quest tasks one by one against a loaded game state and checks what they change in
 * locations, the inventory, monsters, hidden-object records, collections and quests. Tests that
 * touch the world call LoadWorld first, because tasks name their targets by path and those paths
 * must lead to models. Where a task hands work to a shared hook in QuestTaskHooks, a test can put
 * in a lambda that records the call and decides the answer. The hooks outlive a single test, so
 * the fixture saves them when it is built and puts them back when it is destroyed. The text and
 * clone test needs no world, since it inspects just the task objects.
 */
#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "ho/HOData.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "inventory/CollectionModel.h"
#include "quests/AddItemTask.h"
#include "quests/AddMonsterTask.h"
#include "quests/LockLocationTask.h"
#include "quests/QuestTaskHooks.h"
#include "quests/tasks/HOTasks.h"
#include "quests/tasks/ItemTasks.h"
#include "quests/tasks/LocationTasks.h"
#include "quests/tasks/ProgressTasks.h"
#include "support/TestSupport.h"

namespace {

using questtest::Record;
using Item = InventoryModel::Item;
using State = QuestModel::QuestState;

const std::string kTasksRoot = Record("Root", R"({"name":"Root"})");
const std::string kGreenhouse = "Locations.Greenhouse";
const std::string kSlingshot = "Items.Weapons.Slingshot";

// Each call makes a new object. Tests rely on this when they compare pointers to tell a copied
// entry from a shared one.
std::shared_ptr<Item> Entry(const std::string& name, int count, float chance = 0.5f) {
    auto e = std::make_shared<Item>();
    e->ItemName = name;
    e->Count = count;
    e->Percentage = chance;
    return e;
}

class QuestTasksTest : public questtest::QuestWorld {
protected:
    // The base class is built before this body and destroyed after the destructor's body. The
    // hooks are thus back in place before the base tears down, and no lambda that refers to a
    // finished test's locals stays installed.
    QuestTasksTest() { saved_ = Hooks::Save(); }
    ~QuestTasksTest() override { Hooks::Restore(saved_); }

    // The root record goes in front of the given quests, which name Root as their parent. Without
    // quests the world holds the root alone, which is enough for tests that drive tasks by hand.
    void LoadWorld(const std::string& quests = "") {
        Load(kTasksRoot + quests);
        Start();
    }
    std::shared_ptr<LocationModel> Location(const std::string& path = kGreenhouse) {
        return state_->GetModel<LocationModel>(path);
    }
    std::shared_ptr<LocationData> Data(const std::string& path = kGreenhouse) { return Location(path)->LocationData(); }
    // An item without an inventory entry counts as 0, so tests can compare amounts before and
    // after without checking for null.
    int Held(const std::string& item) {
        const auto e = PlayerController::Instance()->Inventory()->GetInventoryItem(item);
        return e ? e->Count : 0;
    }
    // Gives a task the model its own link path names, for tasks that work on a linked model when a
    // test runs them by hand. A task that does not implement IModelLink comes back unchanged.
    template <class T>
    std::shared_ptr<T> Linked(std::shared_ptr<T> task) {
        if (auto link = std::dynamic_pointer_cast<IModelLink>(task))
            link->SetLinkedModel(state_->GetModel(link->GetLinkPath()));
        return task;
    }

    // Holds a copy of each hook the tests replace. The decltype members follow the hooks' declared
    // types, so a changed signature needs no edit here.
    struct Hooks {
        decltype(QuestTaskHooks::isSimulation) simulation;
        decltype(QuestTaskHooks::hasLivingMonster) living;
        decltype(QuestTaskHooks::createMonster) create;
        decltype(QuestTaskHooks::removeMonsters) remove;
        decltype(QuestTaskHooks::updateSectorLock) sector;
        decltype(QuestTaskHooks::resetCollectionCounters) collection;
        // The braces fill the members by position. A new hook must take the same place in this
        // list as in the struct, and needs its own line in Restore too.
        static Hooks Save() {
            return {QuestTaskHooks::isSimulation,     QuestTaskHooks::hasLivingMonster,
                    QuestTaskHooks::createMonster,    QuestTaskHooks::removeMonsters,
                    QuestTaskHooks::updateSectorLock, QuestTaskHooks::resetCollectionCounters};
        }
        static void Restore(const Hooks& h) {
            QuestTaskHooks::isSimulation = h.simulation;
            QuestTaskHooks::hasLivingMonster = h.living;
            QuestTaskHooks::createMonster = h.create;
            QuestTaskHooks::removeMonsters = h.remove;
            QuestTaskHooks::updateSectorLock = h.sector;
            QuestTaskHooks::resetCollectionCounters = h.collection;
        }
    };
    Hooks saved_;
};

}  // namespace

TEST_F(QuestTasksTest, AddItemPrioritisesAListedItemAndAppendsANewOneWithRebuiltSlots) {
    LoadWorld();
    const auto data = Data();
    // The entry starts with count 1 and chance 0.2, unlike the task's 4 and 0.9, so the checks
    // below can see both values being overwritten. The size is read after this push, so an
    // unchanged size means the entry was reused.
    data->ContainingItems.push_back(Entry(kSlingshot, 1, 0.2f));
    const auto before = data->ContainingItems.size();
    // The single value 42 is a marker: if the list still equals {42} after a task, the slots were
    // left alone, and if it differs, they were rebuilt.
    data->PossibleSlots = {42};

    AddItemTask listed;
    listed.Destination = kGreenhouse;
    listed.InvItem = Entry(kSlingshot, 4, 0.9f);
    listed.Execute();
    ASSERT_EQ(data->ContainingItems.size(), before) << "no second entry";
    const auto entry = data->ContainsItem(kSlingshot);
    EXPECT_TRUE(entry->Prioritized);
    EXPECT_EQ(entry->Count, 4);
    EXPECT_FLOAT_EQ(entry->Percentage, 0.9f);
    EXPECT_EQ(data->PossibleSlots, std::vector<int>{42}) << "the slots stay as they were";
    EXPECT_FALSE(listed.InvItem->Prioritized) << "the task's own entry is left clear";

    AddItemTask fresh;
    fresh.Destination = kGreenhouse;
    fresh.InvItem = Entry("Items.Others.Acorn", 2);
    // The acorn is not expected in the list yet, so this run takes the appending path: one more
    // entry, prioritised at once, and new slots in place of the marker.
    fresh.Execute();
    ASSERT_EQ(data->ContainingItems.size(), before + 1);
    EXPECT_TRUE(data->ContainingItems.back()->Prioritized);
    EXPECT_NE(data->ContainingItems.back(), fresh.InvItem) << "a copy is appended";
    EXPECT_NE(data->PossibleSlots, std::vector<int>{42}) << "the slots are rebuilt";
}

TEST_F(QuestTasksTest, AddItemPreviewSkipsTemporaryItemsAndAnInventoryCountsTheFind) {
    LoadWorld();
    const auto data = Data();
    // The temporary pass has to come first. Once the other pass has added the acorn, a further add
    // would find it listed and leave the size alone, so the temporary check would prove nothing.
    for (bool temporary : {true, false}) {
        AddItemTask task;
        task.InvItem = Entry("Items.Others.Acorn", 1);
        task.Temporary = temporary;
        const auto before = data->ContainingItems.size();
        task.AddItem(Location(), true);
        EXPECT_EQ(data->ContainingItems.size(), before + (temporary ? 0 : 1)) << "temporary " << temporary;
    }

    int found = 0;
    // The listener writes to the local counter by reference, so it is removed at the end of the
    // test, before that counter goes out of scope.
    auto watch = GC()->OnNotify.Add([&](const engine::serial::Any&, GameEventType t) {
        if (t == GameEventType::ItemWasFound) ++found;
    });
    const auto inventory = PlayerController::Instance()->Inventory();
    const int held = Held("Items.Others.Acorn");
    AddItemTask give;
    // The inventory's own path as the destination makes the task give the item to the player
    // instead of hiding it in a location.
    give.Destination = inventory->GetFullPath();
    give.InvItem = Entry("Items.Others.Acorn", 3);
    give.SetLinkedModel(state_->GetModel("Items.Others.Acorn"));
    give.Execute();
    EXPECT_EQ(Held("Items.Others.Acorn"), held + 3);
    // One notification is enough here; the test does not fix how many a stack of 3 raises.
    EXPECT_GE(found, 1);
    GC()->OnNotify.Remove(watch);
}

TEST_F(QuestTasksTest, LockAndUnlockALocationWithItsTimer) {
    LoadWorld();
    const auto location = Location();
    const auto data = location->LocationData();
    // Replacing the whole list makes the later size exact: one acorn entry plus the key item gives
    // 2.
    data->ItemsNeeded = {Entry("Items.Others.Acorn", 3, 0.1f)};

    LockLocationTask keyed;
    keyed.Destination = kGreenhouse;
    keyed.InvItem = Entry(kSlingshot, 1, 0.3f);
    keyed.LockTime = 120;
    keyed.Execute();
    ASSERT_EQ(data->ItemsNeeded.size(), 2u);
    EXPECT_EQ(data->ItemsNeeded.front()->ItemName, kSlingshot) << "the key item goes first";
    // The key was given with a chance of 0.3, yet an item needed to open the location is stored
    // with 1.
    EXPECT_FLOAT_EQ(data->ItemsNeeded.front()->Percentage, 1.f);

    LockLocationTask again;
    again.Destination = kGreenhouse;
    // Locks the same location again with an item already needed in a larger amount: 1 is asked, 3
    // is listed, and 3 remains.
    again.InvItem = Entry("Items.Others.Acorn", 1);
    again.Execute();
    EXPECT_EQ(data->ContainsItem("Items.Others.Acorn", data->ItemsNeeded)->Count, 3) << "an entry of count 3 stays";

    const auto timer = location->GetLinkedTimer(location->LockTimerName());
    ASSERT_TRUE(timer) << "the lock timer is linked to the location";
    EXPECT_EQ(timer->Name(), "Greenhouse_LockTimer");
    bool finished = false;
    // No game time is stepped in this test, so the finish event has to come from the unlock task
    // and not from the lock time running out.
    timer->OnTimerFinished.Add([&](Timer*) { finished = true; });

    UnlockLocationTask unlock;
    unlock.Destination = kGreenhouse;
    unlock.Execute();
    EXPECT_TRUE(data->ItemsNeeded.empty());
    EXPECT_TRUE(finished) << "the timer stops with its finish event";
}

TEST_F(QuestTasksTest, RemoveItemTakesFromTheInventoryOrOutOfALocation) {
    LoadWorld();
    const auto inventory = PlayerController::Instance()->Inventory();
    inventory->AddInventoryItem(state_->GetModel<ItemModel>("Items.Others.Acorn"), 5, false);
    const int held = Held("Items.Others.Acorn");
    // No destination is set, which makes the task take from the inventory: of the held amount, 2
    // are spent. The five added above make sure there is enough.
    RemoveItemTask spend;
    spend.InvItem = Entry("Items.Others.Acorn", 2);
    spend.Execute();
    EXPECT_EQ(Held("Items.Others.Acorn"), held - 2);

    AddItemTask place;
    place.Destination = kGreenhouse;
    place.InvItem = Entry(kSlingshot, 1);
    place.Execute();
    // The history entry is written by hand, so that the last check of this test sees an entry
    // being taken out and not one that was never there.
    GC()->AddItemToHistory(*Entry(kSlingshot, 1));
    ASSERT_TRUE(Data()->ContainsItem(kSlingshot));
    // Set after the item was placed, because placing a new item rebuilds the slots and would wipe
    // the marker.
    Data()->PossibleSlots = {42};
    RemoveItemTask take;
    take.Destination = kGreenhouse;
    take.InvItem = Entry(kSlingshot, 1);
    take.Execute();
    EXPECT_FALSE(Data()->ContainsItem(kSlingshot));
    EXPECT_NE(Data()->PossibleSlots, std::vector<int>{42});
    EXPECT_FALSE(GC()->ContainsItemsHistory(*Entry(kSlingshot, 1))) << "out of the quest-item history";
}

TEST_F(QuestTasksTest, MonsterTasksReuseALivingMonsterMergeRewardsAndRemoveByName) {
    LoadWorld();
    std::vector<std::string> made;
    bool living = false;
    // These two lists stand for what a monster carries. The slingshot is already in the first with
    // count 1 and chance 0.1, so the task has one entry to merge and one, the acorn, to append.
    std::vector<std::shared_ptr<Item>> rewards{Entry(kSlingshot, 1, 0.1f)}, additional;
    QuestTaskHooks::hasLivingMonster = [&](const std::string&, const std::string&) { return living; };
    // The task does not hand its items over as a list. It passes a callback, and whoever creates
    // the monster calls it with the monster's own lists, which the task then fills.
    QuestTaskHooks::createMonster = [&](const std::string& path, const std::string& name, const auto& addItems) {
        made.push_back(path + "/" + name);
        addItems(rewards, additional);
        return true;
    };
    AddMonsterTask add;
    add.NPCPath = "NPC.Enemies.Grumbler";
    add.Name = "Grim";
    add.itemsToAdd = {Entry(kSlingshot, 3, 0.7f), Entry("Items.Others.Acorn", 2)};
    add.additionalItemsToAdd = {Entry("Items.HOTools.Magnet", 1)};
    add.Execute();
    // The hook reads this flag by reference, so the same task now meets a living monster. The
    // creation hook must not be called again, and the rewards stay at two entries.
    living = true;
    add.Execute();
    EXPECT_EQ(made, std::vector<std::string>{"NPC.Enemies.Grumbler/Grim"}) << "a replay reuses the living monster";
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->Count, 3);
    // Merging replaces the values instead of adding them up: the count goes from 1 to 3, not 4,
    // and the chance from 0.1 to 0.7.
    EXPECT_FLOAT_EQ(rewards[0]->Percentage, 0.7f);
    ASSERT_EQ(additional.size(), 1u);
    EXPECT_NE(additional[0], add.additionalItemsToAdd[0]) << "copies go into the monster";

    std::vector<std::string> removed;
    bool simulation = false;
    // The task passes this answer on as the second argument of the removal hook, and the suffix
    // recorded below shows which value arrived.
    QuestTaskHooks::isSimulation = [&] { return simulation; };
    QuestTaskHooks::removeMonsters = [&](const std::string& name, bool sim) {
        removed.push_back(name + (sim ? " (records)" : " (map)"));
    };
    RemoveMonsterTask remove;
    remove.Name = "Grim";
    remove.Execute();
    simulation = true;
    remove.Execute();
    EXPECT_EQ(removed, (std::vector<std::string>{"Grim (map)", "Grim (records)"}));
}

TEST_F(QuestTasksTest, ResetAndModeTasksOnLocationsQuestsAndCollections) {
    // The slingshot condition is not met, which keeps the quest in progress for the first check.
    LoadWorld(Record(
        "Q", R"({"name":"Q","Parents":["Root"],"CompleteConditions":[)" + questtest::Find(kSlingshot, 1) + "]}"));
    ResetQuestStateTask replay;
    replay.TargetQuestName = "Q";
    const auto stateBefore = Quest("Q")->State;
    EXPECT_TRUE(replay.Execute());
    EXPECT_EQ(Quest("Q")->State, stateBefore) << "a quest in progress is left as it is";
    replay.TargetQuestName = "NoSuchQuest";
    EXPECT_FALSE(replay.Execute());

    const auto stats = UniversalController::Instance()->HOStatistics();
    // The task changes this same record, so the checks can go on reading through the pointer
    // fetched here.
    auto record = stats->GetHOCompletionCount(kGreenhouse);
    record->Relative = 4;
    record->CustomCounters["Q"] = 2;
    record->CustomCounters["Other"] = 1;
    ResetHOStatsTask resetStats;
    resetStats.LocationPath = kGreenhouse;
    // The host quest tells the task whose custom counter to drop: "Q" goes, "Other" stays, while
    // Relative falls from 4 to 0 regardless of the quest.
    resetStats.LinkWithHost(Quest("Q")->SourceModel().get());
    EXPECT_TRUE(resetStats.Execute());
    EXPECT_EQ(record->Relative, 0);
    EXPECT_FALSE(record->CustomCounters.Find("Q"));
    EXPECT_TRUE(record->CustomCounters.Find("Other"));

    ResetHOModeTask resetMode;
    resetMode.LocationPath = "Locations.Orchard";
    EXPECT_FALSE(resetMode.Execute()) << "no hidden-object record yet";
    resetMode.LocationPath = kGreenhouse;
    Location()->HOData()->ModeLifeTime = 3;
    EXPECT_TRUE(resetMode.Execute());
    EXPECT_EQ(Location()->HOData()->ModeLifeTime, 0);

    SetHOModeTask mode;
    mode.LocationPath = kGreenhouse;
    mode.HOMode->Add(SceneAndGUIModifier::SceneModifier::HONightGame);
    mode.ModeLifeTime = 2;
    mode.InActiveObjectsInScene = 5;
    EXPECT_TRUE(mode.Execute());
    const auto ho = Location()->HOData();
    ASSERT_TRUE(ho->CurrentMode);
    EXPECT_TRUE(ho->CurrentMode->Contains(SceneAndGUIModifier::SceneModifier::HONightGame));
    EXPECT_NE(ho->CurrentMode, mode.HOMode);
    EXPECT_FALSE(ho->GenerateHO);
    EXPECT_EQ(ho->ModeLifeTime, 2);
    EXPECT_EQ(ho->InActiveObjectsInScene, 5);
    // A task without any modifiers undoes the mode: generation is switched on again and the
    // current mode is cleared. The earlier pointer to the record still shows the change.
    SetHOModeTask empty;
    empty.LocationPath = kGreenhouse;
    EXPECT_TRUE(empty.Execute());
    EXPECT_TRUE(ho->GenerateHO);
    EXPECT_FALSE(ho->CurrentMode);
    empty.LocationPath = "Locations.Nowhere";
    EXPECT_FALSE(empty.Execute());

    std::vector<std::string> sectors;
    QuestTaskHooks::updateSectorLock = [&](const std::string& path) { sectors.push_back(path); };
    auto ignore = std::make_shared<SetIgnoreLevelTask>();
    ignore->Location = kGreenhouse;
    Linked(ignore);
    ignore->Ignore = false;
    // With the count at 0, a release would lead to -1; the task holds it at 0. The following
    // request then gives 1, where an unclamped count would give 0.
    Data()->IgnoreLevelRefCount = 0;
    ignore->Execute();
    EXPECT_EQ(Data()->IgnoreLevelRefCount, 0) << "never below 0";
    ignore->Ignore = true;
    ignore->Execute();
    EXPECT_EQ(Data()->IgnoreLevelRefCount, 1);
    // The hook is called for both runs, even for the first one, which left the count as it was.
    EXPECT_EQ(sectors, (std::vector<std::string>{kGreenhouse, kGreenhouse})) << "the sector re-evaluates its lock";

    std::vector<std::string> collections;
    // What the hook returns becomes the result of Execute, so a path the hook does not accept
    // makes the task report failure.
    QuestTaskHooks::resetCollectionCounters = [&](const std::string& path) {
        collections.push_back(path);
        return path == "Collections.Arrival";
    };
    ResetCollectionCountersTask counters;
    counters.CollectionPath = "Collections.Arrival";
    EXPECT_TRUE(counters.Execute());
    counters.CollectionPath = "Collections.None";
    EXPECT_FALSE(counters.Execute());
}

TEST_F(QuestTasksTest, EveryKindFindsCapitalTextAndClonesDeep) {
    // The path is in lower case while the search below uses capitals, so a match shows that the
    // search ignores case.
    const std::string path = "items.resources.coins";
    auto add = std::make_shared<AddItemTask>();
    add->InvItem = Entry(path, 1);
    auto lock = std::make_shared<LockLocationTask>();
    lock->InvItem = Entry(path, 1);
    auto remove = std::make_shared<RemoveItemTask>();
    remove->InvItem = Entry(path, 1);
    auto monster = std::make_shared<AddMonsterTask>();
    monster->NPCPath = path;
    monster->itemsToAdd = {Entry(path, 1)};
    auto removeMonster = std::make_shared<RemoveMonsterTask>();
    removeMonster->Name = path;
    auto collection = std::make_shared<ResetCollectionCountersTask>();
    collection->CollectionPath = path;
    auto stats = std::make_shared<ResetHOStatsTask>();
    stats->LocationPath = path;
    auto resetMode = std::make_shared<ResetHOModeTask>();
    resetMode->LocationPath = path;
    auto quest = std::make_shared<ResetQuestStateTask>();
    quest->TargetQuestName = path;
    auto mode = std::make_shared<SetHOModeTask>();
    mode->LocationPath = path;
    auto ignore = std::make_shared<SetIgnoreLevelTask>();
    ignore->Location = path;
    auto visibility = std::make_shared<SetItemVisibilityTask>();
    visibility->ItemName = path;
    auto unlock = std::make_shared<UnlockLocationTask>();
    unlock->Destination = path;
    // A new kind of task has to be added to this list by hand, with the path in one of its
    // searchable fields, or the loop below does not cover it.
    const std::vector<std::shared_ptr<IQuestTask>> all{add,        lock,       remove,    monster, removeMonster,
                                                       collection, stats,      resetMode, quest,   mode,
                                                       ignore,     visibility, unlock};
    for (const auto& task : all) {
        EXPECT_TRUE(task->ContainsText("COINS")) << task->ClassName();
        EXPECT_FALSE(task->ContainsText("GEMS")) << task->ClassName();
        const auto clone = task->Clone();
        ASSERT_TRUE(clone) << task->ClassName();
        EXPECT_EQ(clone->ClassName(), task->ClassName());
        EXPECT_TRUE(clone->ContainsText("coins")) << task->ClassName();
    }
    // The original's entry is renamed after cloning. If the clone shared the entry, its link path
    // would now read "changed" instead of the path.
    for (const auto& [task, entry] : std::vector<std::pair<std::shared_ptr<IQuestTask>, std::shared_ptr<Item>>>{
             {add, add->InvItem}, {lock, lock->InvItem}, {remove, remove->InvItem}}) {
        const auto clone = task->Clone();
        auto* link = dynamic_cast<IModelLink*>(clone.get());
        ASSERT_TRUE(link);
        entry->ItemName = "changed";
        EXPECT_EQ(link->GetLinkPath(), path) << task->ClassName() << ": the clone has its own entry";
    }
    // These compare addresses, not contents: lists of entries and the mode object must be new
    // objects in the clone as well.
    const auto monsterClone = std::dynamic_pointer_cast<AddMonsterTask>(monster->Clone());
    EXPECT_NE(monsterClone->itemsToAdd[0], monster->itemsToAdd[0]);
    const auto modeClone = std::dynamic_pointer_cast<SetHOModeTask>(mode->Clone());
    EXPECT_NE(modeClone->HOMode, mode->HOMode);
}

TEST_F(QuestTasksTest, ACollectionsCountStartsAgainAndAMissingOneIsRefused) {
    LoadWorld();
    const auto collection = state_->GetModel<CollectionModel>("Collections.Arrival");
    ASSERT_TRUE(collection);
    collection->Data()->CollectCount = 3;
    // The collection hook is not replaced in this test, so the reset runs through the installed
    // one and reaches the real model, whose count goes from 3 to 0.
    ResetCollectionCountersTask reset;
    reset.CollectionPath = "Collections.Arrival";
    EXPECT_TRUE(reset.Execute());
    EXPECT_EQ(collection->Data()->CollectCount, 0);
    reset.CollectionPath = "Collections.Nowhere";
    EXPECT_FALSE(reset.Execute());
}

TEST_F(QuestTasksTest, AnUnknownTaskKindIsSkippedAndTheOthersRun) {
    // The capture has to exist before the world loads, because the warning about the unknown kind
    // is logged during LoadWorld.
    qmtest::LogCapture log;
    // The unknown task stands before the known one on purpose of order: if reading stopped at the
    // first bad entry, the acorn would never reach the greenhouse.
    LoadWorld(Record("Q", R"({"name":"Q","Parents":["Root"],"StartTasks":[{"$type":"NoSuchTask, Quillmere","X":1},)"
                          R"({"$type":"AddItemTask, Quillmere","Destination":"Locations.Greenhouse",)"
                          R"("InvItem":{"ItemName":"Items.Others.Acorn","Count":1,"Percentage":1.0}}],)"
                          R"("CompleteConditions":[)" +
                              questtest::Find(kSlingshot, 1) + "]}"));
    ASSERT_TRUE(Quest("Q"));
    EXPECT_TRUE(Quest("Q")->IsInProgress());
    EXPECT_TRUE(Data()->ContainsItem("Items.Others.Acorn")) << "the known task ran";
    EXPECT_TRUE(log.Contains("The quest Q in "));
    EXPECT_TRUE(log.Contains("names an unknown task kind NoSuchTask, Quillmere in StartTasks"));
}
