// Opening the shop over 1,000 visible buyable item definitions: the entry pool at the player's prices, the
// tools tab's selection and the first page's six entries, beside the pricing of the same 1,000 entries alone
// (PlayerController::GetShopModelItem) in the same run. Target: BM_OpenShopEntries at most 1.5x
// BM_PriceEntriesAlone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/QuillmereCGS.h"
#include "platform/base/Log.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "store/shop/ShopWindowViewController.h"

namespace {

constexpr int kItems = 1000;

// The state comes first because the constructor body initialises it before its item group can be
// looked up.
struct World {
    std::shared_ptr<QuillmereCGS> state = std::make_shared<QuillmereCGS>();
    std::vector<std::shared_ptr<ItemModel>> items;
    World() {
        engine::Debug::SetConsoleEcho(false, false);
        state->Init(false);
        auto group = std::make_shared<DataNode>("Bench");
        state->StaticDataRoot()->Find("Items")->AddNode(group);
        for (int i = 0; i < kItems; ++i) {
            auto item = std::make_shared<ItemModel>();
            item->SetName("Tool" + std::to_string(i));
            item->Type = ItemModel::ItemType::HOTool;
            // Prices cycle through 10 to 59 coins: item 73 costs 10 + 23 = 33.
            item->Price = 10 + i % 50;
            item->PriceResource = ItemModel::PriceType::Coins;
            group->AddNode(item);
            items.push_back(item);
        }
        // Requested once the items are in the tree and before either timed loop, so that the cost
        // of a first request stays out of the figures.
        PlayerController::Instance();
        GameController::Instance();
    }
};

// Built on the first call and then shared, so both benchmarks work on the same 1,000 items.
World& TheWorld() {
    static World world;
    return world;
}

void BM_PriceEntriesAlone(benchmark::State& s) {
    auto& world = TheWorld();
    auto* player = PlayerController::Instance();
    for (auto _ : s) {
        // The vector lives inside the loop, so its allocation and release are timed along with the
        // pricing.
        std::vector<std::shared_ptr<InventoryModel::Item>> priced;
        priced.reserve(world.items.size());
        for (const auto& item : world.items) priced.push_back(player->GetShopModelItem(InventoryModel::Item(item, 1)));
        benchmark::DoNotOptimize(priced.data());
    }
}
BENCHMARK(BM_PriceEntriesAlone)->Unit(benchmark::kMicrosecond);

void BM_OpenShopEntries(benchmark::State& s) {
    // Called for its side effect: the world has to exist before the shop model and the player's
    // level are read.
    TheWorld();
    const auto shop = ShopModel::Get();
    InventoryWindowViewController::InvButton tools;
    tools.Type = ItemModel::ItemType::HOTool;
    const int level = PlayerController::Instance()->PlayerInfo()->Level();
    for (auto _ : s) {
        // The pool is rebuilt in each iteration. The callback gives the shop's special entry for a
        // path, or null when there is no shop or no such entry.
        const auto pool = InventoryWindowViewController::BuildItemPool([&](const std::string& path) {
            const auto* entry = shop ? shop->SpecialItems.Find(path) : nullptr;
            return entry ? std::shared_ptr<InventoryModel::Item>(*entry) : nullptr;
        });
        const auto tab = ShopWindowViewController::SelectEntries(tools, shop.get(), pool, level);
        // The min keeps the end iterator within the tab: four entries give a page of four, and an
        // empty tab an empty page.
        std::vector<std::shared_ptr<InventoryModel::Item>> firstPage(tab.begin(),
                                                                     tab.begin() + std::min<size_t>(6, tab.size()));
        benchmark::DoNotOptimize(firstPage.data());
    }
}
BENCHMARK(BM_OpenShopEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
