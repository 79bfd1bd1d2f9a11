/*
 * Opens locations for a quest, either by clearing a key-item lock or by counting requests to
 * ignore the level. Both tasks change the location's LocationData, and a missing location is
 * logged without failing the task.
 */
#include "quests/tasks/LocationTasks.h"

#include <algorithm>

#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "quests/QuestTaskHooks.h"

bool UnlockLocationTask::Execute() {
    const auto target = ModelAt<LocationModel>(Destination);
    if (target)
        UnlockLockLocation(target);
    else
        LogMissing("location " + Destination);
    return true;
}

void UnlockLocationTask::UnlockLockLocation(const std::shared_ptr<LocationModel>& target) {
    const auto data = target ? target->LocationData() : nullptr;
    if (!data) return;
    // Cleared before the timer stops, so whoever reacts to the finish event already finds no items
    // needed.
    data->ItemsNeeded.clear();
    // The finish event lets the location's watchers treat the lock as over.
    if (const auto timer = target->GetLinkedTimer(target->LockTimerName())) timer->Stop(true);
}

void SetIgnoreLevelTask::SetLinkedModel(const std::shared_ptr<DataNode>& model) {
    location = std::dynamic_pointer_cast<LocationModel>(model);
}

bool SetIgnoreLevelTask::Execute() {
    const auto data = location ? location->LocationData() : nullptr;
    if (!data) {
        LogMissing("location " + Location);
        return true;
    }
    // A count, not a flag, so giving back one request leaves another in place: 2 becomes 1. At 0 a
    // further return stays at 0, since max(0, -1) is 0.
    data->IgnoreLevelRefCount = std::max(0, data->IgnoreLevelRefCount + (Ignore ? 1 : -1));
    // A simulation must not refresh the sector lock, and the hook may be unset.
    if (!QuestTaskHooks::Simulation() && QuestTaskHooks::updateSectorLock) QuestTaskHooks::updateSectorLock(Location);
    return true;
}

bool SetIgnoreLevelTask::Simulate(SimulationContext&) {
    // Looked up from the path, so a simulated task works without an earlier SetLinkedModel; a link
    // already set is replaced.
    location = ModelAt<LocationModel>(Location);
    Execute();
    return true;
}

QM_SERIALIZABLE(UnlockLocationTask, "UnlockLocationTask, Quillmere");
QM_SERIALIZABLE(SetIgnoreLevelTask, "SetIgnoreLevelTask, Quillmere");

void UnlockLocationTask::Describe(engine::Schema<UnlockLocationTask>& s) {
    s.Base<IQuestTask>().Field("Destination", &UnlockLocationTask::Destination);
}

void SetIgnoreLevelTask::Describe(engine::Schema<SetIgnoreLevelTask>& s) {
    s.Base<IQuestTask>().Field("Location", &SetIgnoreLevelTask::Location).Field("Ignore", &SetIgnoreLevelTask::Ignore);
}
