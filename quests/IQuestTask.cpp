#include "quests/IQuestTask.h"

#include "platform/base/Strings.h"

bool IQuestTask::Mentions(const std::string& value, const std::string& text) {
    return engine::str::ToLower(value).find(engine::str::ToLower(text)) != std::string::npos;
}
