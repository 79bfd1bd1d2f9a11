// The quest column's Show for 200 visible quests in progress, beside instantiating the same 200 pad templates
// alone in the same run. Target: BM_QuestColumnShow at most 1.5x BM_InstantiatePads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/resources/Resources.h"
#include "player/GameController.h"
#include "player/PlayerInfoModel.h"
#include "quests/QuestModel.h"
#include "quests/ui/QuestItem.h"
#include "quests/ui/QuestsList.h"
#include "town/avatar/AvatarSelectorViewController.h"

namespace {

// Both benchmarks use this count, so their times compare directly: 200 records for the column, 200
// bare pad copies beside it.
constexpr int kQuests = 200;

// The game is declared first and so destroyed last: the records are released while it still
// exists, and the two raw pointers refer to objects in its scene.
struct Column {
    ShippedGame game{"qm-quests-bench-"};
    engine::GameObject* source = nullptr;  // the town's quest column, copied empty for each run
    std::vector<std::shared_ptr<IQuestRecord>> records;
    engine::GameObject* parent = nullptr;

    // Without an interface or a column this returns early and leaves source null, which is what
    // each benchmark tests before it calls Make.
    Column() {
        // A new player picks an avatar before the town's interface finishes its start.
        if (auto* wm = InstancesManager::WindowsManager())
            for (auto* w : wm->GetAllWindows())
                if (auto* selector = dynamic_cast<AvatarSelectorViewController*>(w))
                    selector->ChooseAvatar(static_cast<int>(PlayerInfoModel::AvatarType::Female));
        game.app->RunFrames(240);
        auto* main = MainInterfaceViewController::Instance();
        auto* column = main ? main->questsList.Get(main) : nullptr;
        if (!column) return;
        parent = column->transform()->parent()->gameObject();
        source = column;
        for (int i = 0; i < kQuests; ++i) {
            auto model = std::make_shared<QuestModel>();
            // The index keeps the names distinct, from BenchQuest0 to BenchQuest199.
            model->SetName("BenchQuest" + std::to_string(i));
            model->SpriteName = "seeds";
            auto record = std::make_shared<QuestModel::QuestData>(model);
            record->State = QuestModel::QuestState::InProgress;
            records.push_back(record);
        }
    }
    // Gives each iteration a fresh list under the source's own parent, and null if the copy or its
    // QuestsList is not there. The caller hands the copy to Drop afterwards.
    QuestsList* Make() {
        auto* go = engine::GameObject::Instantiate(source, parent->transform());
        auto* list = go ? go->GetComponent<QuestsList>() : nullptr;
        // The copy starts without the town's pads.
        if (auto* grid = list ? list->grid.Get(list) : nullptr)
            for (int i = 0; i < grid->transform()->childCount(); ++i)
                engine::GameObject::Destroy(grid->transform()->GetChild(i)->gameObject());
        // This frame runs here so that its work stays out of the timed part.
        game.app->RunFrames(1);
        return list;
    }
    void Drop(engine::GameObject* go) {
        engine::GameObject::Destroy(go);
        game.app->RunFrames(1);
    }
};

// Built on the first call, before either timing loop starts, then shared, so the town starts up
// once per run.
Column& Shared() {
    static Column column;
    return column;
}

void BM_QuestColumnShow(benchmark::State& st) {
    auto& c = Shared();
    if (!c.source) return st.SkipWithError("no quest column in the town");
    auto* gc = GameController::Instance();
    // A copy, not a reference: the loop overwrites the controller's list and puts this one back.
    const auto kept = gc->questsInProgress;
    for (auto _ : st) {
        st.PauseTiming();
        // Set before Make, so the records are already in place during its frame and when Show
        // runs.
        gc->questsInProgress = c.records;
        auto* list = c.Make();
        st.ResumeTiming();
        list->Show();
        st.PauseTiming();
        // Restored before Drop, whose frame then runs with the town's own quests.
        gc->questsInProgress = kept;
        c.Drop(list->gameObject());
        st.ResumeTiming();
    }
}
BENCHMARK(BM_QuestColumnShow)->Unit(benchmark::kMillisecond);

void BM_InstantiatePads(benchmark::State& st) {
    auto& c = Shared();
    if (!c.source) return st.SkipWithError("no quest column in the town");
    for (auto _ : st) {
        st.PauseTiming();
        auto* list = c.Make();
        // Template and grid are looked up while the clock is paused, leaving only instantiation
        // and activation in the measured time.
        auto* pad = list->questTemplate.Get(list);
        auto* grid = list->grid.Get(list);
        st.ResumeTiming();
        for (int i = 0; i < kQuests; ++i) {
            auto* go = engine::GameObject::Instantiate(pad, grid->transform());
            go->SetActive(true);
        }
        st.PauseTiming();
        c.Drop(list->gameObject());
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePads)->Unit(benchmark::kMillisecond);

}  // namespace
