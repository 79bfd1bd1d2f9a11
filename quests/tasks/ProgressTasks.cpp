/*
 * Hands resets of quest and collection progress to the quest runtime and to a hook, which do the
 * work. Both tasks log and return false when that helper is absent or reports failure.
 */
#include "quests/tasks/ProgressTasks.h"

#include "quests/QuestRuntime.h"
#include "quests/QuestTaskHooks.h"

bool ResetQuestStateTask::Execute() {
    auto* runtime = QuestRuntime::Current();
    if (runtime && runtime->ResetQuestState(TargetQuestName, IncludeChildrens)) return true;
    // Reached without a runtime as well as after a failed reset, so the message alone does not
    // tell which.
    LogMissing("quest " + TargetQuestName);
    return false;
}

std::shared_ptr<IQuestTask> ResetCollectionCountersTask::Clone() const {
    auto clone = std::make_shared<ResetCollectionCountersTask>(*this);
    // The copy starts unlinked, since the pointer names the quest that holds the original.
    clone->host = nullptr;
    return clone;
}

bool ResetCollectionCountersTask::Execute() {
    // An unset hook is handled like an unknown collection.
    if (QuestTaskHooks::resetCollectionCounters && QuestTaskHooks::resetCollectionCounters(CollectionPath)) return true;
    LogMissing("collection " + CollectionPath);
    return false;
}

QM_SERIALIZABLE(ResetQuestStateTask, "ResetQuestStateTask, Quillmere");
QM_SERIALIZABLE(ResetCollectionCountersTask, "ResetCollectionCountersTask, Quillmere");

void ResetQuestStateTask::Describe(engine::Schema<ResetQuestStateTask>& s) {
    s.Base<IQuestTask>()
        .Field("TargetQuestName", &ResetQuestStateTask::TargetQuestName)
        .Field("IncludeChildrens", &ResetQuestStateTask::IncludeChildrens);
}

void ResetCollectionCountersTask::Describe(engine::Schema<ResetCollectionCountersTask>& s) {
    s.Base<IQuestTask>().Field("CollectionPath", &ResetCollectionCountersTask::CollectionPath);
}
