/*
 * Draws one cell per received item and grants the items according to two flags. Init expands packs
 * for display, fills the table and, unless OnlyShow is set, calls Drop, which records the drops
 * and with NoDrop applies them at once. Without NoDrop the recorded drops wait in dropData until
 * Close sends them flying. Items, ResourceOrigin and both flags must be set before Init. The
 * static instance follows the window initialised last.
 */
#include "player/windows/BoughtWindowViewController.h"

#include "core/state/CurrentGameState.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/GameController.h"
#include "player/drops/DropController.h"
#include "player/items/ItemPackModel.h"

namespace {
std::shared_ptr<ItemModel> Definition(const InventoryModel::Item& entry) { return ItemPackModel::EntryModel(entry); }

// Without the inventory's item cells: the cell's sprite shows the item, its "Count" label the count.
void PlainCell(engine::GameObject* cell, const InventoryModel::Item& entry, ViewController*) {
    if (auto* s = cell->GetComponent<engine::ui::UISprite>(); s && entry.Model) {
        s->SetAtlasName(entry.Model->SpriteCollectionName);
        s->SetSpriteName(entry.Model->SpriteName);
    }
    if (auto* t = cell->transform()->Find("Count"))
        if (auto* label = t->gameObject()->GetComponent<engine::ui::UILabel>())
            label->SetText(std::to_string(entry.Count));
}
}  // namespace

// Opens packs one level deep: [gem, pack{coin, key}] becomes [gem, coin, key], while a pack inside
// a pack stays a single entry. An entry without a definition is kept, so that Init can log it by
// name.
std::vector<InventoryModel::Item> BoughtWindowViewController::Expand(const std::vector<InventoryModel::Item>& items) {
    std::vector<InventoryModel::Item> out;
    for (const auto& entry : items) {
        const auto pack = std::dynamic_pointer_cast<ItemPackModel>(Definition(entry));
        if (!pack || pack->Type != ItemModel::ItemType::ItemPack) {
            out.push_back(entry);
            continue;
        }
        for (const auto& e : pack->ItemsList)
            if (e) out.push_back(*e);
    }
    return out;
}

void BoughtWindowViewController::Init() {
    QMViewController::Init();
    instance = this;
    if (auto* go = closeButton.Get(this)) {
        // The handler holds a Ref instead of `this` and tests it on each click, as the listener
        // may still fire when the window is gone.
        engine::Ref<BoughtWindowViewController> self(this);
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->Close();
        });
    }
    const auto expanded = Expand(Items);
    engine::GameObject* proto = itemTemplate.Get(this);
    engine::ui::UITable* grid = table.Get(this);
    // The template is hidden first, so only its copies are seen; each copy is switched on by
    // itself below.
    if (proto) proto->SetActive(false);
    // A copy per entry: the definition is filled in for the cell without touching the list.
    for (auto entry : expanded) {
        const auto model = Definition(entry);
        if (!model) {
            engine::Debug::LogError("BoughtWindow: no item " + entry.ItemName + "; it is left out");
            continue;
        }
        entry.Model = model;
        // Without a template or table no cells are made, but the loop goes on to log unknown
        // items, and the grant below still runs.
        if (!proto || !grid) continue;
        engine::GameObject* cell = engine::GameObject::Instantiate(proto, grid->transform());
        cell->transform()->SetLocalScale({1, 1, 1});
        cell->transform()->SetLocalPosition({});
        cell->SetActive(true);
        (initItemCell ? initItemCell : PlainCell)(cell, entry, this);
        // Comes after the cell setup, because the pixel size depends on the sprite chosen there.
        if (auto* s = cell->GetComponent<engine::ui::UISprite>()) s->MakePixelPerfect();
        cells_.emplace_back(cell);
    }
    if (grid) {
        // Four entries make a 2 x 2 block; other counts keep the table's own columns.
        if (expanded.size() == 4) grid->columns = 2;
        grid->Reposition();
    }
    if (!OnlyShow) Drop(NoDrop);
}

// Works on Items as given, not on the expanded list, so a pack is passed on whole with its count.
// Each call adds to dropData but applies only the drops it has just made.
void BoughtWindowViewController::Drop(bool applyImmediate) {
    for (const auto& entry : Items) {
        auto made = GameController::MakeDropFromItem(Definition(entry), entry.Count, true, ResourceOrigin, "");
        dropData.insert(dropData.end(), made.begin(), made.end());
        if (applyImmediate) DropController::Instance()->ApplyDrop(made);
    }
}

void BoughtWindowViewController::Close() {
    // Cleared only when it still points here: a window opened later may have taken the place.
    if (instance.Get() == this) instance = {};
    // With NoDrop the items were granted in Init, and with OnlyShow nothing is granted, so drops
    // fly only when both are false.
    const bool fly = !NoDrop && !OnlyShow;
    // Copied because the base Close may tear the window down; no member is read after it.
    const auto drops = dropData;
    QMViewController::Close();
    if (!fly) return;
    auto* controller = DropController::Instance();
    for (const auto& d : drops) controller->ShowDrop(d, d->SourcePosition);
}

// Covers a window destroyed without passing through Close.
void BoughtWindowViewController::OnDestroyed() {
    if (instance.Get() == this) instance = {};
    QMViewController::OnDestroyed();
}

QM_COMPONENT(BoughtWindowViewController, "BoughtWindowViewController");

// Items and the flags are not described: they come from the starter for each opening.
void BoughtWindowViewController::Describe(engine::Schema<BoughtWindowViewController>& s) {
    s.Base<QMViewController>()
        .Field("itemTemplate", &BoughtWindowViewController::itemTemplate)
        .Field("table", &BoughtWindowViewController::table);
}
