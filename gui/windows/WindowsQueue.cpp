/*
 * Runs listed windows through a priority queue that has one of them on screen at a time. Show
 * files a window under its priority and, if nothing is waiting or shown, schedules ShowFirst.
 * ShowFirst hooks the front window's close and destroy events, and either event leads through
 * Finished to the next window. The window on screen keeps its place in MyQueue until Finished
 * removes it.
 */
#include "gui/windows/WindowsQueue.h"

#include <algorithm>

#include "gui/windows/QMViewController.h"
#include "core/state/CurrentGameState.h"
#include "core/startup/LevelsManager.h"
#include "platform/tween/TweenEngine.h"

WindowsQueue::WindowsQueue() {
    // The model is read once, here; while it is null, Show treats every window as unlisted and
    // shows it at once.
    if (CurrentGameState::IsExist())
        if (auto cgs = CurrentGameState::Instance())
            PriorityModel = cgs->GetModel<WindowPrioritySettingsModel>(WindowPrioritySettingsModel::Path);
    LevelsManager::OnLevelEnding.Add(this, &WindowsQueue::OnLevelEnding);
}

WindowsQueue::~WindowsQueue() {
    LevelsManager::OnLevelEnding.Remove(this, &WindowsQueue::OnLevelEnding);
    Unhook();
}

WindowsQueue* WindowsQueue::Instance() {
    if (!instance) instance = std::make_unique<WindowsQueue>();
    return instance.get();
}

void WindowsQueue::ResetForTests() { instance.reset(); }

// Includes the window on screen, and destroyed ones not yet swept out.
std::size_t WindowsQueue::WaitingCount() const {
    std::size_t n = 0;
    for (auto& c : MyQueue) n += c.clusters.size();
    return n;
}

QMViewController* WindowsQueue::Show(QMViewController* window) {
    if (!window) return nullptr;
    if (!PriorityModel || !PriorityModel->IsWindowInclude(window)) {
        window->ShowImpl();
        return window;
    }
    Add(window);
    // Only the first arrival schedules the call; later ones find a longer queue or a shown window.
    // The lambda looks up the instance when it runs, so it does nothing if the queue is gone by
    // then.
    if (MyQueue.size() == 1 && MyQueue.front().clusters.size() == 1 && !shown_)
        engine::TweenEngine::delayedCall([] { if (instance) instance->ShowFirst(); }, 1);
    return window;
}

void WindowsQueue::Add(QMViewController* window) {
    const int priority = PriorityModel->GetPriority(window);
    auto it = std::find_if(MyQueue.begin(), MyQueue.end(), [&](auto& c) { return c.priority == priority; });
    if (it == MyQueue.end()) {
        MyQueue.push_back({priority, {}});
        it = std::prev(MyQueue.end());
    }
    if (std::none_of(it->clusters.begin(), it->clusters.end(), [&](auto& r) { return r.Get() == window; }))
        it->clusters.emplace_back(window);
}

void WindowsQueue::ShowFirst() {
    // Sorting waits until a window is chosen, so a priority 2 window arriving after a priority 5
    // one still goes first, yet never displaces one already shown.
    std::stable_sort(MyQueue.begin(), MyQueue.end(), [](auto& a, auto& b) { return a.priority < b.priority; });
    while (!MyQueue.empty()) {
        auto& first = MyQueue.front().clusters;
        // A window destroyed while it waited leaves without holding up the ones behind it.
        std::erase_if(first, [](auto& r) { return !r; });
        if (first.empty()) {
            MyQueue.erase(MyQueue.begin());
            continue;
        }
        QMViewController* window = first.front().Get();
        Unhook();
        shown_ = window;
        // Hooked before ShowImpl, so a close raised while showing is not missed.
        window->OnWindowClosed.Add(this, &WindowsQueue::Window_OnClosed);
        window->OnWindowDestroyed.Add(this, &WindowsQueue::Window_OnClosed);
        window->ShowImpl();
        return;
    }
}

void WindowsQueue::Unhook() {
    if (auto* w = shown_.Get()) {
        w->OnWindowClosed.Remove(this, &WindowsQueue::Window_OnClosed);
        w->OnWindowDestroyed.Remove(this, &WindowsQueue::Window_OnClosed);
    }
    shown_.Reset();
}

// Closed or destroyed: either way its turn is over.
void WindowsQueue::Window_OnClosed(ViewController* window) { Finished(window); }

void WindowsQueue::Finished(ViewController* window) {
    // Both hooks go first, so a window closed and later destroyed ends its turn once.
    Unhook();
    for (auto& c : MyQueue)
        std::erase_if(c.clusters, [&](auto& r) { return !r || static_cast<ViewController*>(r.Get()) == window; });
    std::erase_if(MyQueue, [](auto& c) { return c.clusters.empty(); });
    if (!MyQueue.empty()) ShowFirst();
}

void WindowsQueue::OnLevelEnding() {
    // The shown window is only let go, not closed, and no successor is started.
    Unhook();
    MyQueue.clear();
}
