/*
 * Fills an inventory cell from an item and carries a successful use through to the cell's removal.
 * Fill writes the icon and texts, binds the use button and hooks its event when the item can be
 * used now. That event leads to OnUsed, which uses the item, rewrites the count and closes the
 * window, starting RemoveItem's fade first if none is left. used_ and listening_ belong together:
 * the flag tells StopListening whether the connection is live.
 */
#include "inventory/window/InventoryItem.h"

#include "content/localization/LocalizationManager.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/ViewController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace {
std::string Localized(const std::string& id) { return LocalizationManager::GetLocalizedString(id, false); }
}  // namespace

void InventoryItem::Fill(const std::shared_ptr<InventoryModel::Item>& item) {
    // A cell can be refilled with another item, so the old hook goes first; hooking again would
    // overwrite used_ and leave the earlier handler with no connection to remove it by.
    StopListening();
    invItem = item;
    if (!item || !item->Model) {
        engine::Debug::LogError("The inventory cell " + gameObject()->name() + " was given " +
                                (item ? item->ItemName + ", which has no item model" : std::string("nothing")));
        return;
    }
    const auto& model = item->Model;
    if (auto* s = sprite.Get(this)) {
        s->SetAtlasName(model->SpriteCollectionName);
        s->SetSpriteName(model->SpriteName);
    }
    const std::string id = "ID_Text_" + model->GetFullPath();
    if (auto* l = itemName.Get(this)) l->SetText(Localized(id));
    if (auto* l = itemCount.Get(this)) l->SetText(Localized(CountTextId) + " " + std::to_string(item->Count));
    if (auto* l = description.Get(this)) l->SetText(Localized(id + ".Description"));
    auto* button = use.Get(this);
    if (!button) return;
    button->Init(item, false);
    button->gameObject()->SetActive(model->Usable);
    // The button's parent is switched along with it, so whatever else sits under that parent
    // disappears too when the item is not usable.
    if (auto* parent = button->transform()->parent()) parent->gameObject()->SetActive(model->Usable);
    if (model->CanBeUsed()) {
        used_ = button->OnUsed.Add([self = engine::Ref<InventoryItem>(this)](engine::GameObject* go) {
            if (auto* c = self.Get()) c->OnUsed(go);
        });
        listening_ = true;
    }
}

void InventoryItem::StopListening() {
    if (!listening_) return;
    if (auto* button = use.Get(this)) button->OnUsed.Remove(used_);
    listening_ = false;
}

void InventoryItem::OnUsed(engine::GameObject*) {
    // When Use returns false nothing changes: the window stays open and the hook stays on for
    // another try.
    if (!invItem || !invItem->Model || !invItem->Model->Use()) return;
    // Unhooked before the window closes, so a second click in the meantime cannot use another
    // item.
    StopListening();
    if (auto* l = itemCount.Get(this)) l->SetText("x" + std::to_string(invItem->Count));
    if (invItem->Count < 1) RemoveItem();
    if (auto* window = GetViewController()) window->Close();
}

void InventoryItem::RemoveItem() {
    auto* widget = gameObject()->GetComponent<engine::ui::UIWidget>();
    // OnUsed closes the window while the half-second fade runs, so the cell may be gone by the
    // end; the Ref is checked for that. Alpha returns to 1 only after the page has hidden the
    // cell, so it does not flash up, yet is visible when refilled.
    auto finish = [self = engine::Ref<InventoryItem>(this)] {
        auto* c = self.Get();
        if (!c) return;
        c->StopListening();
        if (auto* page = c->Container()) page->RemoveItem(c);
        if (auto* w = c->gameObject()->GetComponent<engine::ui::UIWidget>()) w->SetAlpha(1);
    };
    if (!widget) return finish();
    auto tween = Tweeners::TweenUIWidgetAlpha(widget, 1, 0, 0.5f);
    if (tween)
        tween.setOnComplete(finish);
    else
        finish();
}

void InventoryPageDot::SetActive(bool active) {
    if (auto* s = page.Get()) Tweeners::TweenSpriteAlpha(s, active ? 1.f : 0.f, 0.5f);
}

QM_COMPONENT(InventoryItem, "InventoryItem");
QM_COMPONENT(InventoryPageDot, "InventoryPageDot");

void InventoryItem::Describe(engine::Schema<InventoryItem>& s) {
    s.Field("sprite", &InventoryItem::sprite)
        .Field("itemName", &InventoryItem::itemName)
        .Field("itemCount", &InventoryItem::itemCount)
        .Field("description", &InventoryItem::description)
        .Field("use", &InventoryItem::use);
}
