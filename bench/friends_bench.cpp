// Building the friends tab for 200 friends in the shipped game's town (FriendsList::OnLoadFriends: the rows
// copied from the friend template and filled, the first rows' level requests, the grid laid out), beside
// copying the same 200 rows from the template alone (BM_Instantiate200FriendRows), in the same run. Target:
// BM_FriendsTab200 at most 1.5x BM_Instantiate200FriendRows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ShippedGame.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "social/friends/FriendPosition.h"
#include "social/friends/FriendsList.h"
#include "social/friends/FriendsStarter.h"
#include "social/friends/FriendsView.h"

namespace {

constexpr int kFriends = 200;

struct FriendsWorld {
    ShippedGame game{"quillmere-friends-bench-"};
    FriendsView* window = nullptr;
    FriendsList* tab = nullptr;
    FriendsController::FriendList friends;
    FriendsWorld() {
        // The window shown on the friends tab; its own first fetch settles before the runs.
        auto ref = InstancesManager::WindowsManager()->CreateWindow(std::make_shared<FriendsStarter>(0, 0));
        window = ref ? dynamic_cast<FriendsView*>(ref->View()) : nullptr;
        if (!window) return;
        window->Show();
        game.app->RunFrames(120);
        tab = window->transform()->Find("Body/Tabs/Friends")->gameObject()->GetComponent<FriendsList>();
        for (int i = 0; i < kFriends; ++i) {
            auto f = std::make_shared<FriendsController::Friend>();
            f->ID = "F" + std::to_string(100000 + i);
            f->DisplayName = "Friend number " + std::to_string(i);
            friends.push_back(std::move(f));
        }
    }
};

FriendsWorld& World() {
    static FriendsWorld world;
    return world;
}

void BM_FriendsTab200(benchmark::State& state) {
    auto& world = World();
    if (!world.tab) {
        state.SkipWithError("the friends window did not open");
        return;
    }
    for (auto _ : state) {
        world.tab->OnLoadFriends(world.friends);
        world.game.app->Step(ShippedGame::kDt);
        if (world.tab->Positions().size() != static_cast<std::size_t>(kFriends)) {
            state.SkipWithError("the tab did not build its 200 rows");
            return;
        }
    }
    world.tab->DeInit();
}
BENCHMARK(BM_FriendsTab200)->Unit(benchmark::kMillisecond);

void BM_Instantiate200FriendRows(benchmark::State& state) {
    auto& world = World();
    if (!world.tab) {
        state.SkipWithError("the friends window did not open");
        return;
    }
    auto* proto = world.tab->friendTemplate.Get(world.tab)->gameObject();
    auto* grid = world.tab->grid.Get(world.tab)->transform();
    for (auto _ : state) {
        std::vector<engine::GameObject*> rows;
        for (int i = 0; i < kFriends; ++i) rows.push_back(engine::GameObject::Instantiate(proto, grid));
        world.game.app->Step(ShippedGame::kDt);
        for (auto* r : rows) engine::GameObject::DestroyImmediate(r);
    }
}
BENCHMARK(BM_Instantiate200FriendRows)->Unit(benchmark::kMillisecond);

}  // namespace
