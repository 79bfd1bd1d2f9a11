/*
 * Lays a slice of the item list out over a page's cells and fades the page in and out.
 * FillItemsPage reuses the cells it has, copies the template for slots that never had one, and
 * disables cells past the end of the list. ShowPage and HidePage start an alpha tween and tell the
 * active cells at once, without waiting for the tween. RemoveItem takes a cell out of the grid but
 * keeps it in itemCells.
 */
#include "inventory/window/InventoryPage.h"

#include <cstdio>

#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/widgets/UIWidget.h"

int InventoryPage::FillItemsPage(int index, const Items& items, int startIndex) {
    pageIndex = index;
    auto* proto = itemTemplate.Get(this);
    auto* layout = grid.Get(this);
    // The template stays out of the page's layout; its copies are shown as they are filled.
    if (proto && proto->activeSelf()) proto->SetActive(false);
    for (int i = 0; i < cellsCount; ++i) {
        // Slot i shows item startIndex + i. With 6 cells, 8 items and startIndex 6, slots 0 and 1
        // show items 6 and 7, and slots 2 to 5 are disabled if they exist.
        const int p = startIndex + i;
        const bool filled = p < static_cast<int>(items.size());
        BaseInventoryItem* cell = i < static_cast<int>(itemCells.size()) ? itemCells[i].Get() : nullptr;
        // Copies are made only past the end of itemCells. Filled slots come first without gaps, so
        // the new cell's index in itemCells equals i. A slot whose cell has been destroyed is
        // skipped, not made again.
        if (!cell && i >= static_cast<int>(itemCells.size()) && filled && proto && layout) {
            auto* go = engine::GameObject::Instantiate(proto, layout->transform());
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%02d", p);
            go->SetName(proto->name() + suffix);
            go->transform()->SetLocalScale({1, 1, 1});
            go->transform()->SetLocalPosition({});
            cell = go->GetComponent<BaseInventoryItem>();
            if (!cell) {
                engine::Debug::LogError("The cell template " + proto->name() + " of page " + gameObject()->name() +
                                        " has no inventory cell");
                engine::GameObject::Destroy(go);
                // Every further copy of the same template would fail alike, so the loop ends; the
                // cells already filled are still laid out below.
                break;
            }
            // Runs before Fill, so the cell already knows its page, which it needs later to have
            // itself removed.
            InitNewItem(cell);
            itemCells.emplace_back(cell);
        }
        if (!cell) continue;
        if (filled) {
            cell->gameObject()->SetActive(true);
            cell->Fill(items[p]);
        } else {
            cell->Disable();
        }
    }
    // Waits until the loop has settled which cells are active.
    if (layout) layout->Reposition();
    // Moves on by the full page size even when the items ran out: 8 items in pages of 6 give 6,
    // then 12.
    return startIndex + cellsCount;
}

void InventoryPage::HidePage(bool complete, std::function<void()> onComplete) {
    AnimatedPage(1, 0, 0.4f, complete, std::move(onComplete));
    OnHide();
}

void InventoryPage::ShowPage(bool current, bool complete, std::function<void()> onComplete) {
    AnimatedPage(0, 1, 0.4f, complete, std::move(onComplete));
    OnShow(current);
}

void InventoryPage::AnimatedPage(float from, float to, float time, bool complete, std::function<void()> onComplete) {
    auto* widget = gameObject()->GetComponent<engine::ui::UIWidget>();
    if (!widget) {
        // With no widget there is nothing to fade, so the callback runs at once and the caller is
        // not left waiting.
        if (complete && onComplete) onComplete();
        return;
    }
    auto tween = Tweeners::TweenUIWidgetAlphaWithCancelation(widget, from, to, time);
    if (complete && onComplete && tween) tween.setOnComplete(std::move(onComplete));
}

void InventoryPage::OnShow(bool current) {
    for (auto& cell : itemCells)
        if (auto* c = cell.Get(); c && c->gameObject()->activeSelf()) c->OnShow(current);
}

void InventoryPage::OnHide() {
    for (auto& cell : itemCells)
        if (auto* c = cell.Get(); c && c->gameObject()->activeSelf()) c->OnHide();
}

void InventoryPage::RemoveItem(BaseInventoryItem* cell) {
    if (!cell) return;
    cell->gameObject()->SetActive(false);
    if (auto* layout = grid.Get(this)) {
        layout->RemoveChild(cell->transform());
        layout->Reposition();
    }
}

QM_COMPONENT(InventoryPage, "InventoryPage");

void InventoryPage::Describe(engine::Schema<InventoryPage>& s) {
    s.Field("cellsCount", &InventoryPage::cellsCount)
        .Field("itemTemplate", &InventoryPage::itemTemplate)
        .Field("grid", &InventoryPage::grid);
}
