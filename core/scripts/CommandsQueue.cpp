#include "core/scripts/CommandsQueue.h"

#include "platform/base/Log.h"

void CommandsQueue::Process(Action action) {
    actions.push_back(std::move(action));
    if (actions.size() == 1) Run();
}

void CommandsQueue::Run() {
    if (actions.empty() || !actions.front()) return;
    // Invoke a copy: a command that completes at once removes its own entry while it runs.
    Action head = actions.front();
    head();
}

void CommandsQueue::Complete() {
    if (actions.empty()) {
        engine::Debug::LogError("CommandsQueue::Complete: no command is running");
        return;
    }
    actions.pop_front();
    Run();
}
