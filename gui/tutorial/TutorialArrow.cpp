#include "TutorialArrow.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"

QM_COMPONENT(TutorialArrowWindow, "TutorialArrowWindow");

void TutorialArrowWindow::Init() {
    QMViewController::Init();
    open_ = this;
}

void TutorialArrowWindow::OnDestroyed() {
    if (open_.Get() == this) open_.Reset();
    QMViewController::OnDestroyed();
}

TutorialArrowWindow* TutorialArrow::ShowObject(engine::GameObject* target, TutorialArrowWindow::Direction direction,
                                               bool nonBlocking, bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                               float tweenDistanceInPix) {
    if (!target) return nullptr;
    auto* window = TutorialArrowWindow::Open();
    if (!window) {
        auto* wm = InstancesManager::WindowsManager();
        auto ref =
            wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Tutorial", "TutorialArrowWindow")) : nullptr;
        window = ref ? dynamic_cast<TutorialArrowWindow*>(ref->View()) : nullptr;
        if (!window) {
            engine::Debug::LogError("GUI/Tutorial/TutorialArrowWindow could not be opened");
            return nullptr;
        }
    }
    window->Target = target;
    window->Arrow = {direction, nonBlocking, useDarkHole, holeSizeCoeff, tweenTime, tweenDistanceInPix};
    window->InputBlockNeeded = !nonBlocking;
    window->Show();
    return window;
}
