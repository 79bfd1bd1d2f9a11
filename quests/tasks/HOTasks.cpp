/*
 * Carries out the quest tasks that change a location's hidden-object records. Each Execute finds
 * its record from LocationPath, logs and leaves early when there is none, and otherwise writes
 * straight into the live record. A clone must not lean on the quest definition it was copied from,
 * so the Clone methods drop the host or copy the mode.
 */
#include "quests/tasks/HOTasks.h"

#include "ho/HOData.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "quests/QuestModel.h"

bool ResetHOStatsTask::Execute() {
    const auto& stats = UniversalController::Instance()->HOStatistics();
    const auto record = stats && !LocationPath.empty() ? stats->GetHOCompletionCount(LocationPath) : nullptr;
    if (!record) {
        // A location without statistics counts as already reset, so the task succeeds;
        // ResetHOModeTask reports failure when its record is missing.
        LogMissing("completion statistics for " + LocationPath);
        return true;
    }
    record->Relative = 0;
    // Counters under other names stay. Without a host, as in a clone before LinkWithHost, only
    // Relative is reset.
    if (host) record->CustomCounters.erase(host->Name());
    return true;
}

std::shared_ptr<IQuestTask> ResetHOStatsTask::Clone() const {
    auto clone = std::make_shared<ResetHOStatsTask>(*this);
    clone->host = nullptr;
    return clone;
}

bool ResetHOModeTask::Execute() {
    const auto location = ModelAt<LocationModel>(LocationPath);
    // The record is looked at, not made: a location never played has no mode to end.
    const auto data = location ? location->GetDynamicModelData<HOData>(HOData::DataTypeName) : nullptr;
    if (!data) {
        LogMissing("hidden-object record of " + LocationPath);
        return false;
    }
    data->ModeLifeTime = 0;
    return true;
}

std::shared_ptr<IQuestTask> ResetHOModeTask::Clone() const {
    auto clone = std::make_shared<ResetHOModeTask>(*this);
    clone->host = nullptr;
    return clone;
}

bool SetHOModeTask::Execute() {
    const auto location = ModelAt<LocationModel>(LocationPath);
    const auto data = location ? location->HOData() : nullptr;
    if (!data) {
        LogMissing("location " + LocationPath);
        return false;
    }
    // A null mode counts as empty: GenerateHO becomes true and CurrentMode null. With a filled
    // mode GenerateHO is false and the record gets its own copy, so later changes there do not
    // reach the task.
    const bool empty = !HOMode || HOMode->IsEmpty();
    data->GenerateHO = empty;
    data->CurrentMode = empty ? nullptr : std::make_shared<SceneAndGUIModifier>(*HOMode);
    data->ModeLifeTime = ModeLifeTime;
    data->InActiveObjectsInScene = InActiveObjectsInScene;
    return true;
}

std::shared_ptr<IQuestTask> SetHOModeTask::Clone() const {
    auto clone = std::make_shared<SetHOModeTask>(*this);
    // The member-wise copy alone would leave both tasks sharing one modifier.
    if (HOMode) clone->HOMode = std::make_shared<SceneAndGUIModifier>(*HOMode);
    return clone;
}

QM_SERIALIZABLE(ResetHOStatsTask, "ResetHOStatsTask, Quillmere");
QM_SERIALIZABLE(ResetHOModeTask, "ResetHOModeTask, Quillmere");
QM_SERIALIZABLE(SetHOModeTask, "SetHOModeTask, Quillmere");

void ResetHOStatsTask::Describe(engine::Schema<ResetHOStatsTask>& s) {
    s.Base<IQuestTask>().Field("LocationPath", &ResetHOStatsTask::LocationPath);
}

void ResetHOModeTask::Describe(engine::Schema<ResetHOModeTask>& s) { s.Base<ResetHOStatsTask>(); }

void SetHOModeTask::Describe(engine::Schema<SetHOModeTask>& s) {
    s.Base<IQuestTask>()
        .Field("LocationPath", &SetHOModeTask::LocationPath)
        .Field("HOMode", &SetHOModeTask::HOMode)
        .Field("ModeLifeTime", &SetHOModeTask::ModeLifeTime)
        .Field("InActiveObjectsInScene", &SetHOModeTask::InActiveObjectsInScene);
}
