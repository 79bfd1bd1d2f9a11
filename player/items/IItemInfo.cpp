/*
 * Turns an item path into a shop entry for one piece, priced through the player controller, and
 * passes it to the installed opener. If the definition, controller, opener or entry is missing,
 * the result is null and nothing opens.
 */
#include "IItemInfo.h"

#include "core/state/CurrentGameState.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"

ViewController* ItemInfoHooks::OpenShopEntry(const std::string& path, IItemInfo* source, bool overrideUse,
                                             ViewController* parent) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto model = state ? state->GetModel<ItemModel>(path) : nullptr;
    if (!model || !PlayerController::IsExists() || !open) return nullptr;
    InventoryModel::Item record(path, 1);
    record.Model = model;
    const auto entry = PlayerController::Instance()->GetShopModelItem(record);
    return entry ? open(entry, source, overrideUse, parent) : nullptr;
}
