/*
 * Takes items out of an inventory or a location's possible rewards, and switches an item's
 * visibility, when a quest runs these tasks. A missing target is logged but does not fail the
 * task: both Execute methods return true on every path.
 */
#include "quests/tasks/ItemTasks.h"

#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "player/GameController.h"
#include "player/PlayerController.h"

std::shared_ptr<IQuestTask> RemoveItemTask::Clone() const {
    auto clone = std::make_shared<RemoveItemTask>(*this);
    // A separate item, because SetLinkedModel writes into InvItem and would otherwise reach the
    // original task too.
    if (InvItem) clone->InvItem = InvItem->CloneItem();
    return clone;
}

// Needs a non-null InvItem, which Execute checks first.
void RemoveItemTask::RemoveFrom(InventoryModel& inventory) const {
    inventory.RemoveInventoryItem(InvItem->ItemName, InvItem->Count, ResourceAnalytics::ItemSpentType::Quest);
}

bool RemoveItemTask::Execute() {
    if (!InvItem) return true;
    if (Destination.empty()) {
        const auto inventory = PlayerController::IsExists() ? PlayerController::Instance()->Inventory() : nullptr;
        if (inventory)
            RemoveFrom(*inventory);
        else
            LogMissing("player inventory");
        return true;
    }
    const auto model = ModelAt(Destination);
    // The type of the model at the path picks the branch; a path that leads to neither type, or to
    // nothing, is logged.
    if (const auto inventory = std::dynamic_pointer_cast<InventoryModel>(model)) {
        RemoveFrom(*inventory);
    } else if (const auto location = std::dynamic_pointer_cast<LocationModel>(model)) {
        const auto data = location->LocationData();
        // The history is touched only when RemoveContainingItem reports true.
        if (data && data->RemoveContainingItem(*InvItem) && GameController::IsExists())
            GameController::Instance()->RemoveQuestItemFromHistory(*InvItem);
    } else {
        LogMissing("inventory or location at " + Destination);
    }
    return true;
}

bool SetItemVisibilityTask::Execute() {
    // ItemName is not looked up here; the item must have come through SetLinkedModel before.
    if (item)
        item->SetVisible(Visible);
    else
        LogMissing("item " + ItemName);
    return true;
}

QM_SERIALIZABLE(RemoveItemTask, "RemoveItemTask, Quillmere");
QM_SERIALIZABLE(SetItemVisibilityTask, "SetItemVisibilityTask, Quillmere");

void RemoveItemTask::Describe(engine::Schema<RemoveItemTask>& s) {
    s.Base<IQuestTask>().Field("InvItem", &RemoveItemTask::InvItem).Field("Destination", &RemoveItemTask::Destination);
}

void SetItemVisibilityTask::Describe(engine::Schema<SetItemVisibilityTask>& s) {
    s.Base<IQuestTask>()
        .Field("ItemName", &SetItemVisibilityTask::ItemName)
        .Field("Visible", &SetItemVisibilityTask::Visible);
}
