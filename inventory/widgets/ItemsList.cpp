/*
 * Turns a list of item entries into a strip of cells in stages. Init flattens packs into the
 * entries to show, then builds at once or waits for the parent's size event. Build replaces the
 * cells and raises the completion event, and a frame later Center measures the strip and starts
 * loading pictures. Listeners are dropped after each build, so one added after Init may miss it.
 * Two hooks, installed during static initialisation, let the preview and reward windows fill a
 * strip found on one of their controls.
 */
#include "inventory/widgets/ItemsList.h"

#include <cmath>

#include "gui/windows/ViewController.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "inventory/widgets/ItemsListTemplate.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "player/PlayerController.h"
#include "player/items/ItemPackModel.h"

QM_COMPONENT(ItemsList, "ItemsList");

void ItemsList::Init(std::shared_ptr<void> container, ViewController* parent, std::vector<ItemPtr> items, bool delayed,
                     bool decomposePacks, bool showCounters) {
    container_ = std::move(container);
    parent_ = parent;
    showCounters_ = showCounters;
    items_.clear();
    if (auto* none = noRewards.Get(this)) none->SetActive(items.empty());
    for (auto& item : items) {
        if (!item) continue;
        const auto pack = std::dynamic_pointer_cast<ItemPackModel>(ItemPackModel::EntryModel(*item));
        if (pack && pack->Type == ItemModel::ItemType::ItemPack && (decomposePacks || pack->ShouldBeDecomposed)) {
            // Unpacking goes one level deep: a pack holding a key and another pack gives two
            // cells, the second showing the inner pack itself.
            for (const auto& e : pack->ItemsList)
                if (e) items_.push_back(e);
        } else {
            items_.push_back(std::move(item));
        }
    }
    // The template is only a source for copies, so it stays hidden; Build switches each copy on.
    if (auto* proto = cellTemplate.Get(this)) proto->SetActive(false);
    // A parent that is already visible gets its cells inside this call, even when a delayed build
    // was asked for.
    if (!delayed || !parent || parent->State() == ViewController::WindowState::Visible) return Build();
    sizeInit_ = parent->OnActualSizeInit.Add([this](ViewController* v) {
        // The handler removes itself first, so later size events from the parent do not rebuild
        // the strip.
        v->OnActualSizeInit.Remove(sizeInit_);
        sizeInit_ = {};
        Build();
    });
}

void ItemsList::Build() {
    // Cells of an earlier build go first, so a second Init replaces the strip instead of adding to
    // it.
    for (auto& cell : cells)
        if (auto* go = cell.Get()) engine::GameObject::Destroy(go);
    cells.clear();
    auto* proto = cellTemplate.Get(this);
    auto* table = grid.Get(this);
    auto* scroll = scrollView.Get(this);
    for (const auto& item : items_) {
        // Without a template or a grid no cell is made, yet the build still completes and raises
        // its event.
        if (!proto || !table) break;
        // Works on a copy, so filling in the model leaves the entry shared with the caller as it
        // was.
        auto entry = *item;
        if (!entry.Model) entry.Model = ItemPackModel::EntryModel(entry);
        if (!entry.Model) {
            engine::Debug::LogWarning("ItemsList: no item " + entry.ItemName + "; its cell is left out");
            continue;
        }
        // With counters off, an entry of 5 is passed on as 1, and the cell then removes its count
        // label.
        const int count = showCounters_ ? entry.Count : 1;
        auto* cell = engine::GameObject::Instantiate(proto, table->transform());
        cell->transform()->SetLocalScale({1, 1, 1});
        cell->transform()->SetLocalPosition({});
        cell->SetActive(true);
        // The cell is told not to load now: one with a loading mark waits for Center, or for its
        // sprite to become visible.
        if (auto* t = cell->GetComponent<ItemsListTemplate>())
            t->Init(scroll ? scroll->gameObject() : nullptr, entry, count, true, parent_.Get(), container_, false,
                    false);
        cells.emplace_back(cell);
    }
    if (table) table->Reposition();
    if (scroll) scroll->ResetPosition();
    built_ = true;
    OnItemsListFullfilled.Raise();
    // Clearing makes each listener one-shot, so a rebuild does not run it twice.
    OnItemsListFullfilled.Clear();
    // The reference is a parameter, not a capture, because the coroutine outlives the temporary
    // lambda. If the list is destroyed during the wait, Get returns null and nothing runs.
    StartRoutine([](engine::Ref<ItemsList> self) -> engine::Routine {
        co_await engine::WaitFrames{1};
        if (auto* l = self.Get()) l->Center();
    }(engine::Ref<ItemsList>(this)));
}

void ItemsList::Center() {
    auto* scroll = scrollView.Get(this);
    auto* table = grid.Get(this);
    // The width check guards the division below.
    if (scroll && table && table->cellWidth > 0) {
        const auto* panel = scroll->GetComponent<engine::ui::UIPanel>();
        const float width = panel ? panel->width() : 0.f;
        // Rounds to the nearest whole cell: a 500 wide panel with 120 wide cells gives 4.17, so 4
        // cells count as fitting and a fifth makes the strip draggable. Without a panel the width
        // is 0 and only an empty strip fits.
        visibleItemsCount = static_cast<int>(std::lround(width / table->cellWidth));
        const bool fits = visibleItemsCount >= static_cast<int>(cells.size());
        if (fits) scroll->contentPivot = engine::ui::Pivot::Center;
        scroll->disableDragIfFits = fits;
        scroll->ResetPosition();
    }
    // The bound is inclusive: with 4 visible, cells 0 to 4 load, so the one at the edge has its
    // picture before a drag. If nothing was measured, the count keeps its earlier value, at first
    // 2.
    for (int i = 0; i < static_cast<int>(cells.size()) && i <= visibleItemsCount; ++i)
        if (auto* go = cells[static_cast<std::size_t>(i)].Get())
            if (auto* t = go->GetComponent<ItemsListTemplate>()) t->Load();
}

void ItemsList::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // The size handler holds a bare pointer to this list, so it must not stay on a parent that
    // lives longer.
    if (auto* parent = parent_.Get()) parent->OnActualSizeInit.Remove(sizeInit_);
}

namespace {
// The value itself is not needed; initialising it is what installs the hooks.
[[maybe_unused]] const bool itemsListInstalled = [] {
    PreviewHooks::initItemsList = [](HOPreviewWindowController* preview, engine::ui::UIWidget* control,
                                     const std::vector<ItemsList::ItemPtr>& items) {
        auto* row = control ? control->gameObject()->GetComponent<ItemsList>() : nullptr;
        if (!row) return;
        row->Init(preview->LocationModel, preview, items, true, false, false);
        // The preview shows what may drop, not that nothing does.
        if (auto* none = row->noRewards.Get(row)) none->SetActive(false);
        row->OnItemsListFullfilled.Add([row = engine::Ref<ItemsList>(row)] {
            if (auto* r = row.Get())
                if (auto* none = r->noRewards.Get(r)) none->SetActive(false);
        });
    };
    PreviewHooks::initRewardRow = [](ViewController* window, std::shared_ptr<void> container,
                                     engine::ui::UIWidget* control, const std::vector<ItemsList::ItemPtr>& items,
                                     bool forcePacks) {
        auto* row = control ? control->gameObject()->GetComponent<ItemsList>() : nullptr;
        if (!row) return;
        row->OnItemsListFullfilled.Add([row = engine::Ref<ItemsList>(row)] {
            auto* r = row.Get();
            if (!r) return;
            // Coins have no information window to open.
            for (auto& cell : r->cells)
                if (auto* go = cell.Get()) {
                    auto* t = go->GetComponent<ItemsListTemplate>();
                    if (!t || !t->Item || t->Item->ItemName != PlayerController::CoinsResource) continue;
                    // The cell puts its launcher on the sprite's object, which can be a child, so
                    // the search covers children too.
                    if (auto* launcher = go->GetComponentInChildren<InventoryWindowLauncher>(true))
                        engine::GameObject::Destroy(launcher);
                }
        });
        // Comes after the listener is added: in a window already visible, Init builds and raises
        // the event before it returns.
        row->Init(std::move(container), window, items, true, forcePacks, true);
    };
    return true;
}();
}  // namespace

void ItemsList::Describe(engine::Schema<ItemsList>& s) {
    // The cells and the measured count are left out, as they are made at run time.
    s.Field("grid", &ItemsList::grid)
        .Field("cellTemplate", &ItemsList::cellTemplate)
        .Field("noRewards", &ItemsList::noRewards)
        .Field("scrollView", &ItemsList::scrollView);
}
