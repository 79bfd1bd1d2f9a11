#include "WindowsManager.h"
#include "core/InstancesManager.h"
#include "platform/tween/TweenEngine.h"

::WindowsManager* InstancesContainer::WindowsManager() {
    if (!windowsManager) {
        windowsManager = std::make_shared<::WindowsManager>();
        windowsManager->Init();
    }
    return windowsManager.get();
}

// A scene load cancels running tweens without their completion actions.
void InstancesManager::CancelAllTweens() { engine::TweenEngine::cancelAll(false); }
void SceneBehaviourEx::CancelTween(int uniqueId, bool callOnComplete) { engine::TweenEngine::cancel(uniqueId, callOnComplete); }
