#include "TutorialTarget.h"

#include "TutorialController.h"
#include "core/startup/LevelsManager.h"
#include "gui/tutorial/TutorialArrow.h"
#include "platform/base/Log.h"

QM_COMPONENT(TutorialTarget, "TutorialTarget");
QM_COMPONENT(TutorialControllerExecuter, "TutorialControllerExecuter");

// ---- TutorialTarget

TutorialTarget::Stage TutorialTarget::Tutorial() {
    if (!tutorial_) {
        tutorial_ = TutorialController::FindByName(Name);
        if (!tutorial_) engine::Debug::LogWarning("Tutorial system does not have |" + Name + "| tutorial");
    }
    return tutorial_;
}

void TutorialTarget::OnCreate() {
    SceneBehaviourEx::OnCreate();
    const auto stage = Tutorial();
    if (stage && !stage->Complete) {
        TutorialController::AddTarget(this);
        shouldBeDestroyed_ = !Init();
    } else {
        shouldBeDestroyed_ = true;
    }
}

void TutorialTarget::Start() {
    if (shouldBeDestroyed_) Destroy();
}

void TutorialTarget::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    TutorialController::RemoveTarget(this);
}

void TutorialTarget::Destroy() { engine::GameObject::Destroy(this); }

void TutorialTarget::Launch(const Stage& stage) {
    Active = true;
    if (!stage) return;
    tutorialArrowWindow_ = TutorialController::ShowArrow(ArrowTarget(), *stage);
    TutorialController::ShowMessageWindow(*stage);
}

void TutorialTarget::Finish(const Stage& stage) {
    if (stage) {
        TutorialController::HideMessageWindow(*stage);
        TutorialController::HideArrow(ArrowTarget(), *stage);
    }
    tutorialArrowWindow_.Reset();
    MakeComplete(stage);
    Active = false;
}

void TutorialTarget::MakeComplete(const Stage& stage) { TutorialController::MakeComplete(stage); }

void TutorialTarget::LaunchNext() { TutorialController::ExecuteCurrent(); }

// ---- TutorialAdapter

void TutorialAdapter::LaunchDelayed(int frames) {
    if (frames <= 0) {
        Launch();
        return;
    }
    StartRoutine([](TutorialAdapter* self, int n) -> engine::Routine {
        for (int i = 0; i < n; ++i) co_await engine::WaitForEndOfFrame{};
        self->Launch();
    }(this, frames));
}

void TutorialAdapter::StartNextTutorial() {
    // The routine stops with this object, so `self` is alive whenever it resumes.
    StartRoutine([](TutorialAdapter* self) -> engine::Routine {
        while (true) {
            if (auto* next = self->NextTutorial()) {
                next->Launch();
                co_return;
            }
            co_await engine::WaitForEndOfFrame{};
        }
    }(this));
}

// ---- TutorialControllerExecuter

void TutorialControllerExecuter::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (TutorialController::IsAllComplete()) {
        engine::GameObject::Destroy(this);
        return;
    }
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Add(this, &TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden);
    LevelsManager::OnLevelEnding.Add(this, &TutorialControllerExecuter::OnLevelEnding);
    listening_ = true;
}

void TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden() {
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(this,
                                                        &TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden);
    TutorialController::ExecuteCurrent();
}

void TutorialControllerExecuter::OnLevelEnding() {
    LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(this,
                                                        &TutorialControllerExecuter::OnLevelLoadedAndFadeWasHidden);
    LevelsManager::OnLevelEnding.Remove(this, &TutorialControllerExecuter::OnLevelEnding);
    listening_ = false;
}

void TutorialControllerExecuter::OnDestroyed() {
    // A destroyed executer must not be called by the next scene's events.
    if (listening_) OnLevelEnding();
    SceneBehaviourEx::OnDestroyed();
}
