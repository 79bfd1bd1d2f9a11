// The quest balance simulation of a generated storyline of 200 find-item quests, each wanting the demo
// location's prioritised reward, beside simulating the demo location's game the same number of times in the
// same run (the floor: each quest has to play that game at least once). Target: BM_SimulateFindItemQuests at
// most 2x BM_SimulateGameComplete.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "core/state/CurrentGameState.h"
#include "ho/LocationModel.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/FindItemCondition.h"
#include "quests/simulation/SimulationContext.h"

namespace {

constexpr int kQuests = 200;
const std::string kLocation = "Locations.Greenhouse";
const std::string kItem = "Items.Keys.SeedPacket";

struct World {
    ShippedGame game{"qm-questsim-bench-"};
    std::shared_ptr<LocationModel> location;
    std::vector<std::shared_ptr<FindItemCondition>> storyline;

    World() {
        location = CurrentGameState::Instance()->GetModel<LocationModel>(kLocation);
        // As a quest's start does: the location offers the wanted item.
        GameController::Instance()->AddItemToHistory(InventoryModel::Item(kItem, 1));
        for (int i = 0; i < kQuests; ++i) {
            auto condition = std::make_shared<FindItemCondition>();
            condition->ItemToFind = std::make_shared<InventoryModel::Item>(kItem, 1);
            storyline.push_back(condition);
        }
    }
    // Each quest starts without the item, so it has to be won again.
    static void DropItem() {
        auto& inventory = *PlayerController::Instance()->Inventory();
        if (inventory.GetInventoryItem(kItem))
            inventory.RemoveInventoryItem(kItem, -1, ResourceAnalytics::ItemSpentType::Other);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_SimulateFindItemQuests(benchmark::State& state) {
    auto& world = TheWorld();
    int met = 0;
    for (auto _ : state) {
        for (const auto& quest : world.storyline) {
            World::DropItem();
            SimulationContext context("Generated");
            met += quest->Simulate(context) ? 1 : 0;
        }
    }
    state.counters["met"] = benchmark::Counter(met, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kQuests);
}
BENCHMARK(BM_SimulateFindItemQuests)->Unit(benchmark::kMillisecond);

void BM_SimulateGameComplete(benchmark::State& state) {
    auto& world = TheWorld();
    for (auto _ : state) {
        for (int i = 0; i < kQuests; ++i) {
            World::DropItem();
            benchmark::DoNotOptimize(UniversalController::Instance()->SimulateGameComplete(world.location, true));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQuests);
}
BENCHMARK(BM_SimulateGameComplete)->Unit(benchmark::kMillisecond);

}  // namespace
