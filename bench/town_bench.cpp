// The town map's item search over 1,000 generated locations of 20 reward entries each, beside a plain loop that
// compares the same entries' names in the same run. Target: BM_FindLocationsContainingItem at most 2x
// BM_PlainNameLoop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "town/map/MapController.h"

namespace {

constexpr int kLocations = 1000;
constexpr int kEntries = 20;
const std::string kWanted = "Items.Bench.Wanted";

struct World {
    std::shared_ptr<QuillmereCGS> state = std::make_shared<QuillmereCGS>();
    std::vector<std::shared_ptr<LocationData>> records;
    World() {
        engine::Debug::SetConsoleEcho(false, false);
        state->Init(false);
        // The locations go into the static data before the map controller is asked for its list
        // below.
        auto group = state->StaticDataRoot()->Find(LocationModel::GroupPath);
        for (int i = 0; i < kLocations; ++i) {
            auto location = std::make_shared<LocationModel>();
            location->SetName("Bench" + std::to_string(i));
            group->AddNode(location);
        }
        PlayerController::Instance();
        auto* history = GameController::Instance();
        // Counts Bench locations alone, since the name test short-circuits before n++ runs. The
        // 1st, 11th, 21st and so on get the wanted item, which makes 100 of 1,000.
        int n = 0;
        for (const auto& location : MapController::Instance()->Locations()) {
            auto data = location->LocationData();
            // Every tenth location has the wanted item, last of its entries and prioritized.
            const bool has = location->Name().rfind("Bench", 0) == 0 && n++ % 10 == 0;
            for (int e = 0; e < kEntries; ++e) {
                // The wanted name goes to entry 19 of a chosen location; elsewhere entry 19 is
                // called Items.Bench.Other19.
                auto item = std::make_shared<InventoryModel::Item>(
                    has && e == kEntries - 1 ? kWanted : "Items.Bench.Other" + std::to_string(e), 1);
                // Set on all twenty entries of a chosen location, not just on the wanted one.
                item->Prioritized = has;
                history->AddItemToHistory(*item);
                data->ContainingItems.push_back(item);
            }
            // Keeps the very records filled here, so the plain loop compares the same entries.
            records.push_back(data);
        }
    }
};

World& Shared() {
    static World world;
    return world;
}

void BM_FindLocationsContainingItem(benchmark::State& st) {
    // Builds the world before timing starts; the search itself is static and takes nothing from it
    // directly.
    Shared();
    for (auto _ : st) {
        auto found = MapController::FindLocationsContainingItem(kWanted, true, false);
        benchmark::DoNotOptimize(found);
    }
    st.counters["locations"] = static_cast<double>(Shared().records.size());
}
BENCHMARK(BM_FindLocationsContainingItem);

void BM_PlainNameLoop(benchmark::State& st) {
    const auto& records = Shared().records;
    for (auto _ : st) {
        std::vector<const LocationData*> found;
        // The wanted item sits last, so a location costs twenty name comparisons whether it
        // matches or not. The break leaves only the inner loop, so a location is added at most
        // once.
        for (const auto& data : records)
            for (const auto& item : data->ContainingItems)
                if (item->ItemName == kWanted) {
                    found.push_back(data.get());
                    break;
                }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainNameLoop);

}  // namespace
