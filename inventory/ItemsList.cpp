/*
 * Turns a list of items into a row of icon cells and reports when the row is complete. Init stores
 * the items, opening up packs on request, and then either calls Build at once or waits for the
 * parent window's size event. Build replaces the old cells with copies of the cell template, lays
 * out the grid and raises OnItemsListFullfilled. Two hooks let other windows fill such a row and
 * adjust it through that event.
 */
#include "inventory/ItemsList.h"

#include "gui/windows/ViewController.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "inventory/InventoryWindowLauncher.h"
#include "inventory/ItemsListTemplate.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/UIGrid.h"
#include "player/PlayerController.h"
#include "player/items/ItemPackModel.h"

QM_COMPONENT(ItemsList, "ItemsList");

void ItemsList::Init(std::shared_ptr<void> container, ViewController* parent, std::vector<ItemPtr> items, bool delayed,
                     bool decomposePacks, bool showCounters) {
    container_ = std::move(container);
    parent_ = parent;
    showCounters_ = showCounters;
    items_.clear();
    for (auto& item : items) {
        if (!item) continue;
        // Packs are looked up only on request; otherwise a pack stays one cell. A pack of three
        // valid entries adds three items here, and null entries are dropped.
        const auto pack =
            decomposePacks ? std::dynamic_pointer_cast<ItemPackModel>(ItemPackModel::EntryModel(*item)) : nullptr;
        if (pack && pack->Type == ItemModel::ItemType::ItemPack) {
            for (const auto& e : pack->ItemsList)
                if (e) items_.push_back(e);
        } else {
            // The vector was passed by value, so moving out of it leaves the caller's list as it
            // was.
            items_.push_back(std::move(item));
        }
    }
    if (auto* proto = cellTemplate.Get(this)) proto->SetActive(false);
    // Waiting makes sense only for a parent that is not visible yet; without a parent, or with a
    // visible one, the cells are built now.
    if (!delayed || !parent || parent->State() == ViewController::WindowState::Visible) return Build();
    sizeInit_ = parent->OnActualSizeInit.Add([this](ViewController* v) {
        // The subscription removes itself, so a later size event does not build the row again.
        v->OnActualSizeInit.Remove(sizeInit_);
        sizeInit_ = {};
        Build();
    });
}

void ItemsList::Build() {
    // Cells of an earlier build go first, which lets Init run again on the same row.
    for (auto& cell : cells)
        if (auto* go = cell.Get()) engine::GameObject::Destroy(go);
    cells.clear();
    auto* proto = cellTemplate.Get(this);
    auto* table = grid.Get(this);
    for (const auto& item : items_) {
        if (!proto || !table) break;
        // The model is filled in on a copy, so the shared item stays unchanged for its other
        // holders.
        auto entry = *item;
        if (!entry.Model) entry.Model = ItemPackModel::EntryModel(entry);
        if (!entry.Model) {
            engine::Debug::LogWarning("ItemsList: no item " + entry.ItemName + "; its cell is left out");
            continue;
        }
        auto* cell = engine::GameObject::Instantiate(proto, table->transform());
        cell->transform()->SetLocalScale({1, 1, 1});
        cell->transform()->SetLocalPosition({});
        cell->SetActive(true);
        if (auto* t = cell->GetComponent<ItemsListTemplate>())
            t->Init(nullptr, entry, entry.Count, true, parent_.Get(), true, showCounters_);
        cells.emplace_back(cell);
    }
    if (table) table->Reposition();
    // This also covers a list whose items all failed to resolve, not just an empty one.
    if (auto* none = noRewards.Get(this)) none->SetActive(cells.empty());
    built_ = true;
    OnItemsListFullfilled.Raise();
}

void ItemsList::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // The size callback captures this object directly, so it must not stay on a parent that
    // outlives the row.
    if (auto* parent = parent_.Get()) parent->OnActualSizeInit.Remove(sizeInit_);
}

namespace {
[[maybe_unused]] const bool installed = [] {
    PreviewHooks::initItemsList = [](HOPreviewWindowController* preview, engine::ui::UIWidget* control,
                                     const std::vector<ItemsList::ItemPtr>& items) {
        auto* row = control ? control->gameObject()->GetComponent<ItemsList>() : nullptr;
        if (!row) return;
        row->Init(preview->LocationModel, preview, items, true, false, false);
        // The preview shows what may drop, not that nothing does.
        if (auto* none = row->noRewards.Get(row)) none->SetActive(false);
        // A delayed Build sets noRewards afresh after the line above has hidden it, so it is
        // hidden again when the row is filled.
        row->OnItemsListFullfilled.Add([row = engine::Ref<ItemsList>(row)] {
            if (auto* r = row.Get())
                if (auto* none = r->noRewards.Get(r)) none->SetActive(false);
        });
    };
    PreviewHooks::initRewardRow = [](ViewController* window, std::shared_ptr<void> container,
                                     engine::ui::UIWidget* control, const std::vector<ItemsList::ItemPtr>& items) {
        auto* row = control ? control->gameObject()->GetComponent<ItemsList>() : nullptr;
        if (!row) return;
        // The listener is added before Init because Init builds immediately for a visible window,
        // and the event would otherwise be missed.
        row->OnItemsListFullfilled.Add([row = engine::Ref<ItemsList>(row)] {
            auto* r = row.Get();
            if (!r) return;
            // Coins have no information window to open.
            for (auto& cell : r->cells)
                if (auto* go = cell.Get()) {
                    auto* t = go->GetComponent<ItemsListTemplate>();
                    if (!t || !t->Item || t->Item->ItemName != PlayerController::CoinsResource) continue;
                    if (auto* launcher = go->GetComponent<InventoryWindowLauncher>())
                        engine::GameObject::Destroy(launcher);
                }
        });
        row->Init(std::move(container), window, items, true, false, true);
    };
    return true;
}();
}  // namespace
