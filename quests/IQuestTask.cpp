/*
 * Gives the task kinds their shared helpers: a text search that ignores case, a model lookup that
 * answers null when there is no game state, and an error log limited to one message per task
 * object.
 */
#include "quests/IQuestTask.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"

bool IQuestTask::Mentions(const std::string& value, const std::string& text) {
    return engine::str::ToLower(value).find(engine::str::ToLower(text)) != std::string::npos;
}

std::shared_ptr<DataNode> IQuestTask::ModelAt(const std::string& path) {
    if (path.empty() || !CurrentGameState::IsExist()) return nullptr;
    const auto state = CurrentGameState::Instance();
    return state ? state->GetModel(path) : nullptr;
}

void IQuestTask::LogMissing(const std::string& what) const {
    if (missingLogged_) return;
    missingLogged_ = true;
    engine::Debug::LogError(ClassName() + ": no " + what + "; the task changes nothing");
}

QM_SERIALIZABLE(IQuestTask, "IQuestTask, Quillmere");
