/*
 * Resolves a pack's content entries to item definitions, hands them out as drops and spends the
 * pack. Definitions are looked up only when Use runs, through EntryModel, while GetLinks reports
 * just the entries themselves.
 */
#include "player/items/ItemPackModel.h"

#include "core/state/CurrentGameState.h"
#include "player/PlayerController.h"
#include "player/drops/DropController.h"

std::shared_ptr<ItemModel> ItemPackModel::EntryModel(const InventoryModel::Item& entry) {
    if (entry.Model) return entry.Model;
    if (entry.ItemName.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<ItemModel>(entry.ItemName);
}

void ItemPackModel::MakePack() {
    Usable = true;
    Type = ItemType::ItemPack;
}

// Drops come first and the pack is spent last. A null entry, one with count 0 and one with count 3
// lead to a single drop of 3, and one pack is still removed; an empty list also costs a pack. The
// pack must be owned by a shared_ptr, since the removal uses shared_from_this.
bool ItemPackModel::Use() {
    auto* drops = DropController::Instance();
    for (const auto& entry : ItemsList) {
        // An entry without a definition or without a count gives nothing.
        const auto model = entry ? EntryModel(*entry) : nullptr;
        if (!model || entry->Count < 1) continue;
        drops->AddAndShowDrop(model->GetFullPath(), entry->Count, ResourceAnalytics::ItemType::UseItem, DropOriginID);
    }
    if (const auto& inv = PlayerController::Instance()->Inventory())
        inv->RemoveInventoryItem(std::static_pointer_cast<ItemModel>(shared_from_this()), 1,
                                 ResourceAnalytics::ItemSpentType::Use);
    return true;
}

ModelLinks ItemPackModel::GetLinks() {
    ModelLinks links;
    for (const auto& entry : ItemsList)
        if (entry) links.push_back(entry);
    return links;
}

QM_SERIALIZABLE(ItemPackModel, "ItemPackModel, Quillmere");

void ItemPackModel::Describe(engine::Schema<ItemPackModel>& s) {
    s.Base<ItemModel>()
        .Field("ItemsList", &ItemPackModel::ItemsList)
        .Field("ShouldBeDecomposed", &ItemPackModel::ShouldBeDecomposed)
        .Field("SubType", &ItemPackModel::SubType);
}
