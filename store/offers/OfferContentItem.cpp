/*
 * Fills one entry of an offer's contents, taking the icon from the item's model and the number
 * from its count.
 */
#include "store/offers/OfferContentItem.h"

#include "core/state/CurrentGameState.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/ItemModel.h"

void OfferContentItem::Init(const InventoryModel::Item& item) {
    auto model = item.Model;
    // An entry without a model is looked up by its item name; if that fails too, the icon stays as
    // it was and the count is still written.
    if (!model && CurrentGameState::IsExist()) model = CurrentGameState::Instance()->GetModel<ItemModel>(item.ItemName);
    if (auto* sprite = icon.Get(this); sprite && model) {
        sprite->SetAtlasName(model->SpriteCollectionName);
        sprite->SetSpriteName(model->SpriteName);
    }
    if (auto* label = count.Get(this)) label->SetText(std::to_string(item.Count));
}

QM_COMPONENT(OfferContentItem, "OfferContentItem");

void OfferContentItem::Describe(engine::Schema<OfferContentItem>& s) {
    s.Field("icon", &OfferContentItem::icon).Field("count", &OfferContentItem::count);
}
