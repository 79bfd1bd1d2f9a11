/*
 * Turns a quest's item entry into a scene reward or an inventory item. Execute resolves the
 * destination path to a node, and AddItem picks the branch by that node's type. The branches work
 * on the one shared InvItem, whose priority mark and percentage list are reset at the end.
 */
#include "AddItemTask.h"

#include "core/state/CurrentGameState.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"

bool AddItemTask::Execute() {
    const auto destination = ModelAt(Destination);
    // Only logged: AddItem then finds neither a location nor an inventory in the null node, and
    // the task still counts as done.
    if (!destination) LogMissing("location or inventory at " + Destination);
    AddItem(destination, false);
    return true;
}

void AddItemTask::AddItem(const std::shared_ptr<DataNode>& destination, bool addPreviewOnly) {
    if (!InvItem) return;
    const auto location = std::dynamic_pointer_cast<LocationModel>(destination);
    const auto data = location ? location->LocationData() : nullptr;
    if (addPreviewOnly) {
        if (!Temporary && data && !data->ContainsItem(InvItem->ItemName))
            data->ContainingItems.push_back(InvItem->CloneItem());
    } else if (data) {
        InvItem->Prioritized = true;
        // An item already listed is updated, not listed twice. Its count is replaced: 2 there and
        // 3 in the task leave 3.
        if (const auto entry = data->ContainsItem(InvItem->ItemName)) {
            entry->Prioritized = true;
            entry->Percentage = InvItem->Percentage;
            entry->Count = InvItem->Count;
        } else {
            data->ContainingItems.push_back(InvItem->CloneItem());
            data->FillUpPossibleSlots(true);
        }
    } else if (const auto inventory = std::dynamic_pointer_cast<InventoryModel>(destination)) {
        if (InvItem->Model) inventory->AddInventoryItem(InvItem->Model, InvItem->Count, false);
    }
    InvItem->Prioritized = false;
    InvItem->PercentageList.clear();
}

bool AddItemTask::Simulate(SimulationContext&) {
    if (InvItem) InvItem->SetLinkedModel(ModelAt(InvItem->ItemName));
    Execute();
    return true;
}

QM_SERIALIZABLE(AddItemTask, "AddItemTask, Quillmere");

void AddItemTask::Describe(engine::Schema<AddItemTask>& s) {
    s.Base<IQuestTask>()
        .Field("Destination", &AddItemTask::Destination)
        .Field("InvItem", &AddItemTask::InvItem)
        .Field("Temporary", &AddItemTask::Temporary);
}
