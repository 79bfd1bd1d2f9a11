#include "MessageBox.h"
#include "MessageBoxViewController.h"
#include "WindowsManager.h"
#include "content/AssetBundlesManager.h"
#include "core/InstancesManager.h"
#include "platform/tween/TweenEngine.h"

namespace {
// Storage failures of the asset loader are told to the player in a parentless message box.
bool OpenAssetMessageBox(const std::string& textId, std::function<void()> onDestroyed) {
    auto* box = MessageBox::ShowMessageBox(nullptr, textId);
    if (!box) return false;
    box->OnWindowDestroyed.Add([onDestroyed](ViewController*) {
        if (onDestroyed) onDestroyed();
    });
    return true;
}
}  // namespace

::WindowsManager* InstancesContainer::WindowsManager() {
    if (!windowsManager) {
        windowsManager = std::make_shared<::WindowsManager>();
        AssetBundlesManager::SetMessageBoxOpener(&OpenAssetMessageBox);
        windowsManager->Init();
    }
    return windowsManager.get();
}

// A scene load cancels running tweens without their completion actions.
void InstancesManager::CancelAllTweens() { engine::TweenEngine::cancelAll(false); }
void SceneBehaviourEx::CancelTween(int uniqueId, bool callOnComplete) { engine::TweenEngine::cancel(uniqueId, callOnComplete); }
