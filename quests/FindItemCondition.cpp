/*
 * Tests whether the player has enough of the wanted item. A resource is compared by the player's
 * current total, another item by the inventory entry that arrives with an event. Init looks the
 * entry up itself and passes it through OnNotify, so the first evaluation and later events share
 * one comparison.
 */
#include "FindItemCondition.h"

#include "platform/base/Strings.h"
#include "player/PlayerController.h"

namespace {
std::shared_ptr<BasicQuestCondition> CopyItemCondition(const FindItemCondition& from,
                                                       std::shared_ptr<FindItemCondition> clone) {
    // The clone gets an item object of its own, so linking a model to one condition's item does
    // not touch the other's.
    clone->ItemToFind = from.ItemToFind ? std::make_shared<InventoryModel::Item>(*from.ItemToFind) : nullptr;
    clone->HideCounter = from.HideCounter;
    return from.InitClone(std::move(clone));
}
}  // namespace

std::shared_ptr<BasicQuestCondition> FindItemCondition::Clone() const {
    return CopyItemCondition(*this, std::make_shared<FindItemCondition>());
}

std::shared_ptr<BasicQuestCondition> BuyItemCondition::Clone() const {
    return CopyItemCondition(*this, std::make_shared<BuyItemCondition>());
}

bool FindItemCondition::ContainsText(const std::string& text) const {
    if (BasicQuestCondition::ContainsText(text)) return true;
    return ItemToFind &&
           engine::str::ToLower(ItemToFind->ItemName).find(engine::str::ToLower(text)) != std::string::npos;
}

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
        // The total is read afresh and `source` is ignored, so the result can also fall back: with
        // Count 50, a total of 60 meets the condition and a later call at 40 unmeets it.
        if (etype == GameEventType::PlayerParameterChanged)
            Completed = PlayerController::Instance()->GetResourceValueByItem(ItemToFind->ItemName) >= ItemToFind->Count;
        return Completed;
    }
    if (etype != GameEventType::ItemWasFound) return Completed;
    // An entry of another item sets Completed to false, so this relies on QuestModel::OnNotify
    // passing over conditions that are already met.
    if (const auto entry = source.As<InventoryModel::Item>())
        Completed = entry->ItemName == ItemToFind->ItemName && entry->Count >= ItemToFind->Count;
    return Completed;
}

QM_SERIALIZABLE(FindItemCondition, "FindItemCondition, Quillmere");
QM_SERIALIZABLE(BuyItemCondition, "BuyItemCondition, Quillmere");

void FindItemCondition::Describe(engine::Schema<FindItemCondition>& s) {
    s.Base<BasicQuestCondition>()
        .Field("ItemToFind", &FindItemCondition::ItemToFind)
        .Field("HideCounter", &FindItemCondition::HideCounter);
}

void BuyItemCondition::Describe(engine::Schema<BuyItemCondition>& s) { s.Base<FindItemCondition>(); }
