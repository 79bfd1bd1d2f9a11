#include "TutorialArrow.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UICamera.h"

QM_COMPONENT(TutorialArrowWindow, "TutorialArrowWindow");

void TutorialArrowWindow::Init() {
    QMViewController::Init();
    open_ = this;
}

void TutorialArrowWindow::OnDestroyed() {
    if (open_.Get() == this) open_.Reset();
    std::erase_if(windows_, [this](const auto& w) { return !w || w.Get() == this; });
    QMViewController::OnDestroyed();
}

namespace {
TutorialArrowWindow* WindowOf(std::vector<engine::Ref<TutorialArrowWindow>>& windows, engine::GameObject* target) {
    std::erase_if(windows, [](const auto& w) { return !w; });
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) {
        return w->Target.Get() == target && w->State() != ViewController::WindowState::Hiding;
    });
    return it == windows.end() ? nullptr : it->Get();
}
}  // namespace

TutorialArrowWindow* TutorialArrow::ShowObject(engine::GameObject* target, TypeOfDirection direction, bool nonBlocking,
                                               bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                               float tweenDistanceInPix) {
    if (!target) return nullptr;
    // A second ask for a target already pointed at keeps the first window and its settings.
    if (auto* open = WindowOf(TutorialArrowWindow::windows_, target)) return open;
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Tutorial", "ArrowWindow")) : nullptr;
    auto* window = ref ? dynamic_cast<TutorialArrowWindow*>(ref->View()) : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/Tutorial/ArrowWindow could not be opened");
        return nullptr;
    }
    window->Target = target;
    window->Arrow = {direction, nonBlocking, useDarkHole, holeSizeCoeff, tweenTime, tweenDistanceInPix};
    window->InputBlockNeeded = !nonBlocking;
    TutorialArrowWindow::windows_.emplace_back(window);
    TutorialArrowWindow::open_ = window;
    window->Show();
    return window;
}

void TutorialArrow::HideObject(engine::GameObject* target) {
    if (!target) return;
    auto* window = WindowOf(TutorialArrowWindow::windows_, target);
    if (!window) return;
    // Forgotten at once: a window asked for before this one has finished closing is a new one.
    std::erase_if(TutorialArrowWindow::windows_, [window](const auto& w) { return w.Get() == window; });
    window->Close();
}

void TutorialArrow::OpenQuitWindowKeepingInputLock() {
    const bool previous = engine::ui::UICamera::ignoreAllEvents;
    engine::ui::UICamera::ignoreAllEvents = false;
    auto* quit = createQuitGameWindow ? createQuitGameWindow() : nullptr;
    if (!quit) {
        // The payment channel showed its own exit, or nothing opened: nothing will close to put it back.
        engine::ui::UICamera::ignoreAllEvents = previous;
        return;
    }
    quit->OnWindowClosed.Add([previous](ViewController*) { engine::ui::UICamera::ignoreAllEvents = previous; });
}
