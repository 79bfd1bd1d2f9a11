#pragma once
// The base of the quest tasks (start, completion and death tasks of a definition). Kinds derive from it,
// register their type tag and are read by it from the quest data.
#include <memory>
#include <string>

#include "platform/serial/Serial.h"
#include "quests/simulation/SimulationContext.h"

class DataNode;
class QuestModel;

class IQuestTask {
public:
    virtual ~IQuestTask() = default;
    // Once, right after the definition is read.
    virtual void LinkWithHost(QuestModel* host) {}
    // Performs the task; callers ignore the result.
    virtual bool Execute() { return true; }
    // The task inside the balance simulation; by default as in the game.
    virtual bool Simulate(SimulationContext& context) { return Execute(); }
    // The search text (any case) in the task's own names and paths.
    virtual bool ContainsText(const std::string& text) const { return false; }
    // A copy of the kind with its data fields; null for the base.
    virtual std::shared_ptr<IQuestTask> Clone() const { return nullptr; }
    // The kind's class name, as the quest data tags it.
    virtual std::string ClassName() const { return "IQuestTask"; }

    static void Describe(engine::Schema<IQuestTask>&) {}

protected:
    // `text` in `value`, both lower-cased.
    static bool Mentions(const std::string& value, const std::string& text);
    // The game state's model at the path; null without a game state or for an empty path.
    static std::shared_ptr<DataNode> ModelAt(const std::string& path);
    template <class T>
    static std::shared_ptr<T> ModelAt(const std::string& path) {
        return std::dynamic_pointer_cast<T>(ModelAt(path));
    }
    // Logs "<class>: no <what>" the first time this task misses its target; a replayed task stays quiet.
    void LogMissing(const std::string& what) const;

private:
    mutable bool missingLogged_ = false;
};
