#pragma once
// Runs asynchronous commands strictly one after another: a command starts only when the one before it
// has called Complete. Every command must call Complete exactly once, on success and on failure alike.
#include <cstddef>
#include <deque>
#include <functional>

class CommandsQueue {
public:
    using Action = std::function<void()>;

    // Queues the command; when it is the only one, it starts before Process returns.
    void Process(Action action);
    // Starts the command at the head (it stays there until it completes); an empty entry is not run.
    void Run();
    // Ends the command at the head and starts the next one.
    void Complete();

    std::size_t Count() const { return actions.size(); }
    bool IsBusy() const { return !actions.empty(); }

private:
    std::deque<Action> actions;
};
