// The gift cache's rebuild (GiftsController::ApplyUpdate, the work of one UpdateGiftsCache once the answers are
// in memory): 200 friends, 500 entries of the player's data (gifts and asks, a tenth from players who are no
// longer friends) and 20 open asks. Beside it, in the same run, a plain hash-set membership pass over the same
// ids: the set of the 200 friend ids built and the 500 senders looked up. Target: BM_UpdateGiftsCache at most
// 3x BM_HashSetMembershipPass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/Log.h"
#include "social/GiftsController.h"

namespace {

constexpr int kFriends = 200;
constexpr int kEntries = 500;
constexpr int kAsks = 20;

struct GiftsWorld {
    GiftsController::FriendList friends;
    RequestsController::GiftRequestList entries;
    std::vector<std::string> senders;
    GiftsWorld() {
        engine::Debug::SetConsoleEcho(false, false);
        for (int i = 0; i < kFriends; ++i) {
            auto f = std::make_shared<GiftsController::Friend>();
            f->ID = "F" + std::to_string(100000 + i * 7);
            friends.push_back(f);
        }
        for (int i = 0; i < kEntries; ++i) {
            // Every tenth sender is no friend.
            const std::string from = i % 10 == 9 ? "X" + std::to_string(i) : friends[(i * 13) % kFriends]->ID;
            const std::string key =
                (i % 2 ? "answer_" : "request_") + from + "_" + std::to_string(133485408000000000 + i);
            entries.push_back(
                RequestsController::GiftRequest::Read("ME", key, "Items.Others.Item" + std::to_string(i % 25)));
            senders.push_back(from);
        }
    }
    GiftsData Asks() const {
        GiftsData asks;
        for (int i = 0; i < kAsks; ++i) {
            auto a = std::make_shared<GiftsData::GiftsDataRequest>();
            a->ItemPath = "Items.Others.Item" + std::to_string(i);
            for (int j = 0; j < 5; ++j) a->FriendIDs.push_back(friends[(i * 5 + j) % kFriends]->ID);
            asks.GiftsDataRequests.push_back(a);
        }
        return asks;
    }
};

const GiftsWorld& World() {
    static const GiftsWorld world;
    return world;
}

void BM_UpdateGiftsCache(benchmark::State& state) {
    const GiftsWorld& w = World();
    for (auto _ : state) {
        state.PauseTiming();
        GiftsData asks = w.Asks();
        FriendRequestGiftsData cache;
        state.ResumeTiming();
        auto removal = GiftsController::ApplyUpdate(w.friends, w.entries, cache, &asks);
        benchmark::DoNotOptimize(removal);
        benchmark::DoNotOptimize(cache.GiftRequests.data());
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(BM_UpdateGiftsCache);

void BM_HashSetMembershipPass(benchmark::State& state) {
    const GiftsWorld& w = World();
    for (auto _ : state) {
        std::unordered_set<std::string_view> ids;
        ids.reserve(w.friends.size());
        for (const auto& f : w.friends) ids.insert(f->ID);
        int found = 0;
        for (const auto& s : w.senders) found += static_cast<int>(ids.count(s));
        benchmark::DoNotOptimize(found);
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(BM_HashSetMembershipPass);

}  // namespace
