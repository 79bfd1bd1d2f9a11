// The hub offering one found item to 500 quests in progress with three item conditions each, beside offering
// the same event to the same 1,500 conditions directly in the same run. Target: BM_HubNotifyItemWasFound at most
// 1.5x BM_ConditionsDirectly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "player/GameController.h"
#include "quests/FindItemCondition.h"
#include "quests/QuestModel.h"

namespace {

constexpr int kQuests = 500;
const char* const kWanted[] = {"Items.Keys.SeedPacket", "Items.Keys.WateringCan", "Items.Energetic.HerbalTea"};

// The game is declared first, so it is constructed before the quests and destroyed after them.
// Each condition is stored twice, in its quest's CompleteConditions and in the flat list, so both
// benchmarks offer the event to the same objects.
struct Quests {
    ShippedGame game{"qm-conditions-bench-"};
    std::vector<std::shared_ptr<IQuestRecord>> records;
    std::vector<std::shared_ptr<BasicQuestCondition>> conditions;
    // This path is none of the three in kWanted, and each condition asks for 1000 items, so
    // offering it repeatedly should leave the quests in progress.
    std::shared_ptr<InventoryModel::Item> found = std::make_shared<InventoryModel::Item>("Items.Keys.Other", 1);

    Quests() {
        for (int i = 0; i < kQuests; ++i) {
            auto model = std::make_shared<QuestModel>();
            model->SetName("BenchQuest" + std::to_string(i));
            for (const char* path : kWanted) {
                auto c = std::make_shared<FindItemCondition>();
                c->ItemToFind = std::make_shared<InventoryModel::Item>(path, 1000);
                c->LinkWithHost(model.get());
                model->CompleteConditions.push_back(c);
                conditions.push_back(c);
            }
            auto record = std::make_shared<QuestModel::QuestData>(model);
            record->State = QuestModel::QuestState::InProgress;
            records.push_back(record);
        }
    }
};

// Built on the first call and then reused, so neither benchmark times the setup.
Quests& Shared() {
    static Quests quests;
    return quests;
}

void BM_HubNotifyItemWasFound(benchmark::State& st) {
    auto& q = Shared();
    auto* gc = GameController::Instance();
    // The hub is shared by the whole process, so its own list is set aside here and put back after
    // the loop.
    const auto kept = gc->questsInProgress;
    gc->questsInProgress = q.records;
    const engine::serial::Any source(q.found);
    for (auto _ : st) gc->Notify(source, GameEventType::ItemWasFound);
    // questsCompleted is not emptied beforehand, so entries there prove nothing alone; the list in
    // progress must also have changed size from 500.
    if (!gc->questsCompleted.empty() && gc->questsInProgress.size() != q.records.size())
        st.SkipWithError("a bench quest completed");
    gc->questsInProgress = kept;
}
BENCHMARK(BM_HubNotifyItemWasFound)->Unit(benchmark::kMicrosecond);

void BM_ConditionsDirectly(benchmark::State& st) {
    auto& q = Shared();
    // Wrapped once outside the loop, as in the hub's benchmark, so only the notifications are
    // timed.
    const engine::serial::Any source(q.found);
    for (auto _ : st)
        for (const auto& c : q.conditions) benchmark::DoNotOptimize(c->OnNotify(source, GameEventType::ItemWasFound));
}
BENCHMARK(BM_ConditionsDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
