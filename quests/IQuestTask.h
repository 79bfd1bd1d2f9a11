#pragma once
// The base of the quest tasks (start, completion and death tasks of a definition). Kinds derive from it,
// register their type tag and are read by it from the quest data.
#include <memory>

#include "platform/serial/Serial.h"

class QuestModel;

class IQuestTask {
public:
    virtual ~IQuestTask() = default;
    // Once, right after the definition is read.
    virtual void LinkWithHost(QuestModel* host) {}
    // Performs the task; callers ignore the result.
    virtual bool Execute() { return true; }

    static void Describe(engine::Schema<IQuestTask>&) {}
};

QM_SERIALIZABLE(IQuestTask, "IQuestTask, Quillmere");
