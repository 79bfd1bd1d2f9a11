/*
 * Copies the profile, the inventory, the kill counts and the scene statistics into a context, and
 * subtracts one such state from another. The starting state sits in a nested context made by
 * TakeSnapshotBefore; after the simulation, TakeSnapshot fills the outer one and TakeDiff compares
 * the two. Loading the code also connects the quest tasks to the hub's simulation flag.
 */
#include "quests/simulation/SimulationContext.h"

#include "ho/HOStatisticsData.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/serial/Codec.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/QuestTaskHooks.h"
#include "quests/simulation/SimulationHooks.h"

namespace {
// A copy read back from the node's current BSON form: the profile and the inventory are always-saved nodes,
// which keep no snapshot for DataNode's own clones.
template <class T>
std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& node) {
    // A missing node, or one that yields no image, gives a null copy, which the diff treats as
    // absent.
    const auto image = node ? node->Serialize() : std::nullopt;
    if (!image) return nullptr;
    std::shared_ptr<DataNode> copy;
    try {
        // The node's runtime type is passed, so an object of a derived class is read back as that
        // class.
        copy = engine::serial::FromBsonAs<DataNode>(image->View(), typeid(*node));
    } catch (const std::exception& e) {
        engine::Debug::LogError("Simulation: no snapshot of " + node->GetFullPath() + ", " + e.what());
        return nullptr;
    }
    if (copy) node->InitClone(*copy);
    return std::dynamic_pointer_cast<T>(copy);
}

// The same rule for every table: entries of `after`, each against the same key of `before`.
template <class Table, class Amount>
void DiffTable(const Table* before, const Table* after, SimulationDiff::Entries& out, Amount amount) {
    out.clear();
    if (!after) return;
    // A count going from 3 to 5 gives 2, and a new entry of 4 gives 4 marked as added. Unchanged
    // entries stay with 0, and a key found only in `before` gets no entry.
    for (const auto& [key, value] : *after) {
        if (!value) continue;
        SimulationDiff::InventoryItemDiff diff;
        const auto* old = before ? before->Find(key) : nullptr;
        if (old && *old) {
            diff.Count = amount(*value) - amount(**old);
        } else {
            diff.WasAdded = true;
            diff.Count = amount(*value);
        }
        out[key] = diff;
    }
}

// Keyed by item name so that DiffTable can look entries up; if a name occurs twice, the later item
// replaces the earlier.
engine::OrderedMap<std::string, std::shared_ptr<InventoryModel::Item>> ItemTable(const InventoryModel* inventory) {
    engine::OrderedMap<std::string, std::shared_ptr<InventoryModel::Item>> table;
    if (inventory)
        for (const auto& item : inventory->Items())
            if (item) table.insert_or_assign(item->ItemName, item);
    return table;
}
}  // namespace

namespace {
// The tasks hear the hub's simulation flag.
[[maybe_unused]] const bool simulationFlagInstalled = [] {
    QuestTaskHooks::isSimulation = [] { return GameController::IsSimulation(); };
    return true;
}();
}  // namespace

void SimulationDiff::TakeDiff(const SimulationContext& before, const SimulationContext& after) {
    auto* b = before.playerInfo.get();
    auto* a = after.playerInfo.get();
    // Differences need both profiles; if either is missing all the values are zeroed, so none is
    // left from an earlier diff.
    if (a && b) {
        Level = a->Level() - b->Level();
        Experience = a->Experience() - b->Experience();
        Coins = a->Coins() - b->Coins();
        Crystals = a->Crystals() - b->Crystals();
        Coupons = a->Coupons() - b->Coupons();
        // Measured on energy spent, so a positive value means consumption.
        Energy = a->EnergySpent() - b->EnergySpent();
        EnergyRecoveryTime = a->EnergyRecoveryTimeSec() - b->EnergyRecoveryTimeSec();
    } else {
        Level = Experience = Coins = Crystals = Coupons = Energy = 0;
        EnergyRecoveryTime = 0.f;
    }
    const auto beforeItems = ItemTable(before.inventory.get());
    const auto afterItems = ItemTable(after.inventory.get());
    // A null table differs from an empty one only on the `after` side, where both give no entries;
    // without a `before` table every item counts as added.
    DiffTable(before.inventory ? &beforeItems : nullptr, after.inventory ? &afterItems : nullptr, Inventory,
              [](const InventoryModel::Item& item) { return item.Count; });
    const auto total = [](const KillStat& stat) { return stat.Total; };
    DiffTable(before.NPCList.get(), after.NPCList.get(), NPCKills, total);
    DiffTable(before.HOStatistics ? &before.HOStatistics->CompletedHO : nullptr,
              after.HOStatistics ? &after.HOStatistics->CompletedHO : nullptr, HOCompletes, total);
}

SimulationContext::SimulationContext(std::string questName) : QuestName(std::move(questName)) {}

SimulationContext::~SimulationContext() = default;

void SimulationContext::TakeSnapshotBefore() {
    // Only the first call takes effect, so repeated calls keep the earliest state until the
    // context is invalidated.
    if (before) return;
    before = std::make_unique<SimulationContext>(QuestName);
    before->TakeSnapshot();
}

void SimulationContext::TakeSnapshot() {
    auto* player = PlayerController::IsExists() ? PlayerController::Instance() : nullptr;
    const auto& info = player ? player->PlayerInfo() : nullptr;
    const auto& items = player ? player->Inventory() : nullptr;
    playerInfo = DeepCopy(info);
    inventory = DeepCopy(items);
    NPCList = SimulationHooks::killCounts();
    const auto& stats = UniversalController::IsExists() ? UniversalController::Instance()->HOStatistics() : nullptr;
    HOStatistics = stats ? std::dynamic_pointer_cast<HOStatisticsData>(stats->Clone()) : nullptr;
    // Set even if some parts are null: it tells that a snapshot was taken, not that it is
    // complete.
    Valid = true;
}

void SimulationContext::TakeDiff() {
    if (before) {
        Diff.TakeDiff(*before, *this);
    } else {
        Diff = SimulationDiff{};
    }
}

// Drops the copies, the nested state and the log, but leaves the quest name and the computed diff.
void SimulationContext::Invalidate() {
    playerInfo.reset();
    inventory.reset();
    NPCList.reset();
    HOStatistics.reset();
    before.reset();
    DebugLog.clear();
    Valid = false;
}

void SimulationContext::InvalidateAll() {
    if (before) before->Invalidate();
    before.reset();
    Invalidate();
}
