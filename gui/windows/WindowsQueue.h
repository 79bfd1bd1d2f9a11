#pragma once
// Shows the game's listed windows one at a time, lowest priority number first; unlisted windows at once.
// Listed windows asked in one frame all join before the first is chosen.
#include <memory>
#include <vector>

#include "gui/windows/WindowPrioritySettingsModel.h"
#include "platform/base/Ref.h"

class QMViewController;
class ViewController;

class WindowsQueue {
public:
    struct PriorityClusters {
        int priority = 0;
        std::vector<engine::Ref<QMViewController>> clusters;  // arrival order, each window once
    };

    std::vector<PriorityClusters> MyQueue;
    std::shared_ptr<WindowPrioritySettingsModel> PriorityModel;

    WindowsQueue();
    ~WindowsQueue();
    static WindowsQueue* Instance();
    // Queues or shows the window; returns it.
    QMViewController* Show(QMViewController* window);
    // The window the queue has shown and waits on, or null.
    QMViewController* Current() const { return shown_.Get(); }
    std::size_t WaitingCount() const;
    // Forgets the instance (test isolation; a new game state is read by the next one).
    static void ResetForTests();

private:
    void Add(QMViewController* window);
    void ShowFirst();
    void Window_OnClosed(ViewController* window);
    void Finished(ViewController* window);
    void Unhook();
    void OnLevelEnding();

    engine::Ref<QMViewController> shown_;
    static inline std::unique_ptr<WindowsQueue> instance;
};
