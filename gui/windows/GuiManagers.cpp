#include "gui/common/MessageBox.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"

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

// The window manager's maker and the scene scripts' window lookup, installed into the core.
const bool kGuiManagersInstalled = [] {
    InstancesContainer::makers.windowsManager = [](InstancesContainer& c) {
        auto wm = std::make_shared<::WindowsManager>();
        c.windowsManager = wm;
        AssetBundlesManager::SetMessageBoxOpener(&OpenAssetMessageBox);
        wm->Init();
    };
    SceneBehaviourEx::lookups.viewController = [](engine::GameObject* go) -> ::ViewController* {
        return go ? go->GetComponentInParent<::ViewController>() : nullptr;
    };
    return true;
}();
}  // namespace
