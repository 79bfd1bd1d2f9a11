/*
 * Runs the life of a miracle without keeping any state of its own: everything lives in the
 * attached record, the timer linked to the node and the inventory passed in. Build does not start
 * a run; the caller does that with StartProduction, and again after TakeReward. A finished run
 * passes through FinishProduction, which raises the flag that TakeReward clears, and no new run
 * starts while that flag is up.
 */
#include "town/miracles/MiracleProduction.h"

#include "core/timers/BaseGameController.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/InventoryModel.h"
#include "player/ResourceAnalytics.h"

namespace {

bool Owns(const std::vector<MiracleOfTheWorldModel::ItemPtr>& items, const InventoryModel& inventory) {
    for (const auto& item : items)
        if (item && !inventory.IsEnough(*item)) return false;
    return true;
}

void Spend(const std::vector<MiracleOfTheWorldModel::ItemPtr>& items, InventoryModel& inventory) {
    for (const auto& item : items)
        if (item) inventory.RemoveInventoryItem(item->ItemName, item->Count, ResourceAnalytics::ItemSpentType::Miracle);
}

}  // namespace

bool MiracleProduction::CanBuild(const MiracleOfTheWorldModel& miracle, const InventoryModel& inventory) {
    return Owns(miracle.ItemsNeeded, inventory);
}

bool MiracleProduction::Build(MiracleOfTheWorldModel& miracle, InventoryModel& inventory) {
    if (miracle.WasBuild() || !CanBuild(miracle, inventory)) return false;
    // The record is attached before anything is spent, so a node without storage costs the player
    // no items.
    if (!miracle.AttachData()) {
        engine::Debug::LogError("MiracleProduction: " + miracle.Name() + " has no attachment storage; not built");
        return false;
    }
    Spend(miracle.ItemsNeeded, inventory);
    ResourceAnalytics::NewDesignEvent("Miracles", {}, {{"Name", miracle.Name()}, {"Event", "Build"}});
    // Listeners already find the record attached and the items gone.
    GameController::Instance()->Notify(
        engine::serial::Any(std::static_pointer_cast<MiracleOfTheWorldModel>(miracle.shared_from_this())),
        GameEventType::MiracleOfTheWorldBuild);
    return true;
}

std::shared_ptr<Timer> MiracleProduction::StartProduction(MiracleOfTheWorldModel& miracle, std::int64_t elapsedMs) {
    const auto data = miracle.Data();
    if (!data || data->RewardReady || miracle.UpgradeLevels.empty() || RunningTimer(miracle)) return nullptr;
    const auto& level = miracle.UpgradeLevels[miracle.ClampedLevel()];
    const float elapsed = static_cast<float>(elapsedMs) / 1000.f;
    // The timer takes the time left and the time already run, both in seconds. For a 60 second
    // level and 45000 ms elapsed that is 15 left and 45 run; with 70000 ms the time left is -10,
    // which is the case of a run that is over at once.
    auto timer = std::make_shared<Timer>(miracle.ProductionTimerName(), level.ProductionTime - elapsed, elapsed);
    auto link = timer->Start();
    if (!link) {
        // Over at once (its finish was raised with nobody listening) or refused: the reward waits either way
        // unless another run of the name holds the registry.
        if (!BaseGameController::Instance()->GetTimer(miracle.ProductionTimerName())) data->RewardReady = true;
        return nullptr;
    }
    // The link on the node is how RunningTimer finds this run later, by the same timer name.
    miracle.AddLinkedTimer(link);
    return timer;
}

// This is more than a query: when the link reports a finished run, the call also sets the reward
// flag and drops the link.
std::shared_ptr<Timer> MiracleProduction::RunningTimer(MiracleOfTheWorldModel& miracle) {
    bool finished = false;
    auto timer = miracle.GetLinkedTimer(miracle.ProductionTimerName(), finished);
    if (finished) FinishProduction(miracle);
    return timer;
}

void MiracleProduction::FinishProduction(MiracleOfTheWorldModel& miracle) {
    if (const auto data = miracle.Data()) data->RewardReady = true;
    miracle.RemoveLinkedTimer(miracle.ProductionTimerName());
}

std::shared_ptr<InventoryModel::Item> MiracleProduction::TakeReward(MiracleOfTheWorldModel& miracle) {
    const auto data = miracle.Data();
    if (!data || !data->RewardReady || miracle.UpgradeLevels.empty()) return nullptr;
    data->RewardReady = false;
    // The product is read on collection, so an upgrade made while the reward waits yields the new
    // level's product. A clone is handed out so that the caller cannot alter the level's own
    // record.
    const auto& product = miracle.UpgradeLevels[miracle.ClampedLevel()].ProductionResult;
    return product ? product->CloneItem() : nullptr;
}

bool MiracleProduction::Upgrade(MiracleOfTheWorldModel& miracle, InventoryModel& inventory) {
    const auto data = miracle.Data();
    if (!data) return false;
    // Counts from the clamped level: with three levels a stored 9 counts as 2, next becomes 3 and
    // the upgrade is refused.
    const int next = miracle.ClampedLevel() + 1;
    if (next >= static_cast<int>(miracle.UpgradeLevels.size())) return false;
    const auto& items = miracle.UpgradeLevels[next].ItemsNeeded;
    if (!Owns(items, inventory)) return false;
    std::int64_t elapsed = 0;
    // The time run is read before the stop. After 20 seconds of a 60 second run, an upgrade to a
    // 90 second level goes on with 70 seconds left.
    if (auto running = RunningTimer(miracle)) {
        elapsed = running->CurTimeMs();
        running->Stop(false);  // leaves the registry and the node's link
    }
    // Has to precede StartProduction, which takes the production time from the record's current
    // level.
    data->CurrentLevel = next;
    Spend(items, inventory);
    // The result may be null without harm to the upgrade: a waiting reward starts no run, and a
    // run already over leaves its reward ready.
    StartProduction(miracle, elapsed);
    GameController::Instance()->Notify(
        engine::serial::Any(std::static_pointer_cast<MiracleOfTheWorldModel>(miracle.shared_from_this())),
        GameEventType::MiracleOfTheWorldUpgraded);
    return true;
}
