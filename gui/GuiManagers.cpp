#include "WindowsManager.h"
#include "core/InstancesManager.h"

::WindowsManager* InstancesContainer::WindowsManager() {
    if (!windowsManager) {
        windowsManager = std::make_shared<::WindowsManager>();
        windowsManager->Init();
    }
    return windowsManager.get();
}

void InstancesManager::CancelAllTweens() {}
void SceneBehaviourEx::CancelTween(int uniqueId, bool callOnComplete) {}
