// The quest balance simulation of a generated storyline of 200 find-item quests, each wanting the demo
// location's prioritised reward, beside simulating the demo location's game the same number of times in the
// same run (the floor: each quest has to play that game at least once). Target: BM_SimulateFindItemQuests at
// most 2x BM_SimulateGameComplete. The wanted item drops by chance, so a quest plays the game more than once
// until it comes: the counter "plays" is the games a storyline took, and "per_play" the time of each, to
// set beside the floor's time of one game.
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
// The line the simulation logs after each game it played.
const std::string kPlayLine = "\nComplete HO " + kLocation;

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
    long long plays = 0;
    for (auto _ : state) {
        for (const auto& quest : world.storyline) {
            World::DropItem();
            SimulationContext context("Generated");
            met += quest->Simulate(context) ? 1 : 0;
            for (auto at = context.DebugLog.find(kPlayLine); at != std::string::npos;
                 at = context.DebugLog.find(kPlayLine, at + 1))
                ++plays;
        }
    }
    state.counters["met"] = benchmark::Counter(met, benchmark::Counter::kAvgIterations);
    state.counters["plays"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kAvgIterations);
    if (plays > 0)
        state.counters["per_play"] =
            benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
    state.counters["per_play"] = benchmark::Counter(static_cast<double>(state.iterations() * kQuests),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulateGameComplete)->Unit(benchmark::kMillisecond);

}  // namespace
