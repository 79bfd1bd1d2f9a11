/*
 * Keeps item paths in a record of the generic data storage and shows them in a fixed set of rows.
 * Start finds or creates the record; after that each add or remove edits the paths and refills the
 * rows from the top, so row i shows path i. A row's delete button reaches the list through the
 * static Inst and ends in RemoveItem, whose refill also covers the clicked row.
 */
#include "inventory/window/WishList.h"

#include <algorithm>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"

QM_COMPONENT(WishList, "WishList");
QM_COMPONENT(WishItem, "WishItem");

void WishItem::SetItem(std::shared_ptr<ItemModel> item) {
    item_ = std::move(item);
    if (auto* s = ItemSprite.Get(this)) {
        s->gameObject()->SetActive(item_ != nullptr);
        if (item_) {
            s->SetAtlasName(item_->SpriteCollectionName);
            s->SetSpriteName(item_->SpriteName);
        }
    }
    auto* del = DeleteButton.Get(this);
    if (!del) return;
    del->SetActive(item_ != nullptr);
    // SetItem runs at every refill, so without this flag a row refilled three times would call the
    // delete handler three times for one click.
    if (bound_) return;
    bound_ = true;
    engine::ui::UIEventListener::Get(del)->onClick.Add([self = engine::Ref<WishItem>(this)](engine::GameObject*) {
        if (auto* w = self.Get()) w->OnDeleteButtonPressed();
    });
}

void WishItem::OnDeleteButtonPressed() {
    if (auto* list = WishList::Inst.Get(); list && item_) list->RemoveItem(item_);
}

void WishList::Start() {
    SceneBehaviourEx::Start();
    Inst = engine::Ref<WishList>(this);
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    const engine::serial::Any current = storage ? storage->GetData(WishListData::DataTypeName) : engine::serial::Any();
    if (current && !current.Is<WishListData>()) {
        // Left as it is in the save: the list works on an empty record that is not saved.
        engine::Debug::LogError("Generic data " + WishListData::DataTypeName + " is not a wish list; it is left alone");
        data_ = std::make_shared<WishListData>();
    } else if (current) {
        data_ = current.As<WishListData>();
    } else {
        data_ = std::make_shared<WishListData>();
        // Without a storage the new record lives in memory only, and the list still works on it.
        if (storage) storage->AddData(WishListData::DataTypeName, engine::serial::Any(data_));
    }
    UpdateList();
}

void WishList::OnDestroyed() {
    // Another list may have put itself into Inst since, so only the list's own entry is cleared.
    if (Inst.Get() == this) Inst.Reset();
    SceneBehaviourEx::OnDestroyed();
}

void WishList::AddItem(const std::shared_ptr<ItemModel>& item) {
    if (!item || !data_) return;
    const auto path = item->GetFullPath();
    if (std::find(data_->ItemIDs.begin(), data_->ItemIDs.end(), path) == data_->ItemIDs.end())
        data_->ItemIDs.push_back(path);
    UpdateList();
}

void WishList::RemoveItem(const std::shared_ptr<ItemModel>& item) {
    if (!item || !data_) return;
    // Items are matched by path, not by pointer, so another ItemModel object with the same path
    // removes the entry as well.
    const auto at = std::find(data_->ItemIDs.begin(), data_->ItemIDs.end(), item->GetFullPath());
    if (at != data_->ItemIDs.end()) data_->ItemIDs.erase(at);
    // When the call comes from a row, item refers to that row's own item_, which this refill
    // overwrites; item must not be read after this point.
    UpdateList();
}

void WishList::UpdateList() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        auto* row = Items[i].Get(this);
        if (!row) continue;
        // Rows past the end of the paths get null and are cleared: with 5 rows and 3 paths, rows 3
        // and 4 become empty.
        std::shared_ptr<ItemModel> item;
        if (data_ && i < data_->ItemIDs.size()) {
            item = state ? state->GetModel<ItemModel>(data_->ItemIDs[i]) : nullptr;
            // The insert reports true only for a path not yet in the set, so repeated refills warn
            // once per path. The unknown path itself stays in the record and keeps its row.
            if (!item && warned_.insert(data_->ItemIDs[i]).second)
                engine::Debug::LogWarning("The wish list's item " + data_->ItemIDs[i] +
                                          " is unknown; its row stays empty");
        }
        row->SetItem(std::move(item));
    }
}

QM_SERIALIZABLE(WishListData, "WishListData, Quillmere");

void WishListData::Describe(engine::Schema<WishListData>& s) { s.Field("ItemIDs", &WishListData::ItemIDs); }

void WishItem::Describe(engine::Schema<WishItem>& s) {
    s.Field("ItemSprite", &WishItem::ItemSprite).Field("DeleteButton", &WishItem::DeleteButton);
}

void WishList::Describe(engine::Schema<WishList>& s) { s.Field("Items", &WishList::Items); }
