#include "FindItemCondition.h"

#include "player/PlayerController.h"

bool FindItemCondition::Init() {
    if (!ItemToFind) return Completed;
    auto* player = PlayerController::Instance();
    const bool resource = PlayerController::IsItemResource(ItemToFind->ItemName);
    const auto held = resource ? nullptr : player->Inventory()->GetInventoryItem(ItemToFind->ItemName);
    Completed = OnNotify(engine::serial::Any(held),
                         resource ? GameEventType::PlayerParameterChanged : GameEventType::ItemWasFound);
    return Completed;
}

bool FindItemCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (!ItemToFind) return Completed;
    if (PlayerController::IsItemResource(ItemToFind->ItemName)) {
        if (etype == GameEventType::PlayerParameterChanged)
            Completed = PlayerController::Instance()->GetResourceValueByItem(ItemToFind->ItemName) >= ItemToFind->Count;
        return Completed;
    }
    if (etype != GameEventType::ItemWasFound) return Completed;
    if (const auto entry = source.As<InventoryModel::Item>())
        Completed = entry->ItemName == ItemToFind->ItemName && entry->Count >= ItemToFind->Count;
    return Completed;
}
