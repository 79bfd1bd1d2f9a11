/*
 * Fills one item cell with a sprite and a count, and installs the hook that fills the cells of the
 * received-items window. Init keeps its own copy of the item, so the cell does not depend on the
 * caller's entry. The hook passes the entry's own count on to Init.
 */
#include "inventory/ItemsListTemplate.h"

#include "gui/windows/ViewController.h"
#include "player/windows/BoughtWindowViewController.h"

void ItemsListTemplate::Init(engine::GameObject*, const InventoryModel::Item& item, int itemsCount, bool,
                             ViewController* vc, bool, bool showCountNecessarily) {
    Item = std::make_shared<InventoryModel::Item>(item);
    owner = vc;
    if (auto* s = sprite.Get(this); s && item.Model) {
        s->SetAtlasName(item.Model->SpriteCollectionName);
        s->SetSpriteName(item.Model->SpriteName);
    }
    if (auto* label = countLabel.Get(this)) {
        label->SetText(std::to_string(itemsCount));
        // A count of 3 shows either way, while a count of 1 shows only with showCountNecessarily.
        label->gameObject()->SetActive(itemsCount != 1 || showCountNecessarily);
    }
}

namespace {
// The received-items window sets its cells up through these cells when they are on the prototype.
const bool installed = [] {
    BoughtWindowViewController::initItemCell = [](engine::GameObject* cell, const InventoryModel::Item& entry,
                                                  ViewController* owner) {
        auto* t = cell->GetComponent<ItemsListTemplate>();
        // A prototype without this component still gets its icon if it carries a sprite, but no
        // count.
        if (!t) {
            if (auto* s = cell->GetComponent<engine::ui::UISprite>(); s && entry.Model) {
                s->SetAtlasName(entry.Model->SpriteCollectionName);
                s->SetSpriteName(entry.Model->SpriteName);
            }
            return;
        }
        t->Init(nullptr, entry, entry.Count, true, owner, true, true);
    };
    return true;
}();
}  // namespace

QM_COMPONENT(ItemsListTemplate, "ItemsListTemplate");
