// An item strip of 500 entries in the shipped game's town: the list set up and centred, its cells copied
// from the cell template, filled and the visible ones loaded (BM_ItemsList500), against copying the same 500
// cells from the template alone (BM_Instantiate500), each on a fresh strip. Target: at most 1.5x, in the same
// run; the counter "loaded" stays the cells in view (one more than fit), not 500.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "core/state/CurrentGameState.h"
#include "inventory/widgets/ItemsList.h"
#include "inventory/widgets/ItemsListTemplate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/serial/Codec.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/ItemModel.h"

namespace {

constexpr int kEntries = 500;
constexpr float kDt = ShippedGame::kDt;

ShippedGame& Game() {
    static ShippedGame game("quillmere-itemslist-bench-");
    return game;
}

// A strip 400 wide of 100-wide cells (four fit), each cell with a sprite, a count and a loading mark.
ItemsList* MakeStrip(engine::GameObject*& root) {
    root = engine::GameObject::Create("Strip");
    auto* panel = root->AddComponent<engine::ui::UIPanel>();
    engine::serial::ReadFields(std::string_view(R"({"clipping": "SoftClip", "clipRegion": [0, 0, 400, 100]})"), *panel,
                               nullptr);
    auto* scroll = root->AddComponent<engine::ui::UIScrollView>();
    scroll->movement = engine::ui::UIScrollView::Movement::Horizontal;
    auto* grid = engine::GameObject::Create("Grid", root->transform());
    grid->AddComponent<engine::ui::UIGrid>()->cellWidth = 100;
    auto* cell = engine::GameObject::Create("Cell", grid->transform());
    cell->AddComponent<engine::ui::UIWidget>();
    auto* s = engine::GameObject::Create("Sprite", cell->transform());
    s->AddComponent<engine::ui::UISprite>()->SetWidth(80);
    auto* count = engine::GameObject::Create("Count", cell->transform());
    count->AddComponent<engine::ui::UILabel>();
    auto* mark = engine::GameObject::Create("Loading", cell->transform());
    mark->SetActive(false);
    auto* t = cell->AddComponent<ItemsListTemplate>();
    t->sprite.Set(s->GetComponent<engine::ui::UISprite>());
    t->countLabel.Set(count->GetComponent<engine::ui::UILabel>());
    t->loading.Set(mark);
    auto* list = root->AddComponent<ItemsList>();
    list->grid.Set(grid->GetComponent<engine::ui::UIGrid>());
    list->cellTemplate.Set(cell);
    list->scrollView.Set(scroll);
    return list;
}

std::vector<ItemsList::ItemPtr> Entries() {
    static const char* kPaths[] = {"Items.HOTools.LightBulb", "Items.HOTools.Magnet", "Items.HOTools.Beetle",
                                   "Items.HOTools.Hammer"};
    std::vector<ItemsList::ItemPtr> out;
    for (int i = 0; i < kEntries; ++i) {
        auto e = std::make_shared<InventoryModel::Item>(kPaths[i % 4], 1 + i % 3);
        e->Model = CurrentGameState::Instance()->GetModel<ItemModel>(kPaths[i % 4]);
        out.push_back(std::move(e));
    }
    return out;
}

void BM_ItemsList500(benchmark::State& state) {
    ShippedGame& game = Game();
    const auto entries = Entries();
    int loaded = 0;
    for (auto _ : state) {
        engine::GameObject* root = nullptr;
        auto* list = MakeStrip(root);
        list->Init(nullptr, nullptr, entries, false, false, true);
        game.app->Step(kDt);
        list->Center();
        state.PauseTiming();
        loaded = 0;
        for (auto& c : list->cells)
            if (auto* go = c.Get(); go && go->GetComponent<ItemsListTemplate>()->IsLoaded()) ++loaded;
        const auto built = list->cells.size();
        state.ResumeTiming();
        engine::GameObject::DestroyImmediate(root);
        if (built != static_cast<std::size_t>(kEntries)) {
            state.SkipWithError("the strip did not build its 500 cells");
            return;
        }
    }
    state.counters["loaded"] = loaded;
}
BENCHMARK(BM_ItemsList500)->Unit(benchmark::kMillisecond);

void BM_Instantiate500(benchmark::State& state) {
    ShippedGame& game = Game();
    for (auto _ : state) {
        engine::GameObject* root = nullptr;
        auto* list = MakeStrip(root);
        auto* cell = list->cellTemplate.Get(list);
        auto* grid = list->grid.Get(list);
        for (int i = 0; i < kEntries; ++i) engine::GameObject::Instantiate(cell, grid->transform());
        game.app->Step(kDt);
        engine::GameObject::DestroyImmediate(root);
    }
}
BENCHMARK(BM_Instantiate500)->Unit(benchmark::kMillisecond);

}  // namespace
