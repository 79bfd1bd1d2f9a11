/*
 * Puts the task's key item among those a location needs and, if a time is set, starts the
 * location's lock timer. Execute finds the location by its path and LockLocation changes its data;
 * Simulate links the item's model first and then takes the same route.
 */
#include "LockLocationTask.h"

#include "core/state/CurrentGameState.h"
#include "core/timers/Timer.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"

bool LockLocationTask::Execute() {
    const auto location = ModelAt<LocationModel>(Destination);
    if (location)
        LockLocation(location);
    else
        LogMissing("location " + Destination);
    return true;
}

void LockLocationTask::LockLocation(const std::shared_ptr<LocationModel>& location) {
    const auto data = location ? location->LocationData() : nullptr;
    if (!InvItem || !data) return;
    InvItem->Percentage = 1;
    const auto entry = data->ContainsItem(InvItem->ItemName, data->ItemsNeeded);
    if (!entry) {
        // The list receives a clone, so later changes to the location's entry do not alter the
        // task's own item.
        data->ItemsNeeded.insert(data->ItemsNeeded.begin(), InvItem->CloneItem());
    } else if (entry->Count == 0) {
        // Only an entry used up to 0 is refilled. One that still asks for a count keeps it, so
        // locking twice does not raise the demand.
        entry->Count = InvItem->Count;
        entry->Percentage = InvItem->Percentage;
    }
    // A running lock timer of the location keeps its place: the registry refuses a second of the name.
    if (LockTime != 0) {
        auto timer = std::make_shared<Timer>(location->LockTimerName(), LockTime);
        if (auto link = timer->Start()) location->AddLinkedTimer(link);
    }
}

bool LockLocationTask::Simulate(SimulationContext&) {
    if (InvItem) InvItem->SetLinkedModel(ModelAt(InvItem->ItemName));
    Execute();
    return true;
}

QM_SERIALIZABLE(LockLocationTask, "LockLocationTask, Quillmere");

void LockLocationTask::Describe(engine::Schema<LockLocationTask>& s) {
    s.Base<IQuestTask>()
        .Field("Destination", &LockLocationTask::Destination)
        .Field("InvItem", &LockLocationTask::InvItem)
        .Field("LockTime", &LockLocationTask::LockTime);
}
