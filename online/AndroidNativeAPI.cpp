#include "AndroidNativeAPI.h"

#include "content/bundles/MainSceneAssetsPreloaderLink.h"
#include "content/bundles/ObbDownloaderBridge.h"
#include "core/startup/InstancesManager.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/NativePlugin.h"

void AndroidNativeAPI::StartObbDownload(const std::string& publicKey) {
    ObbDownloaderBridge::Ensure();
    engine::services::NativePlugin::StartObbDownload(publicKey);
}

// The game settings' side of the download (declared with the settings; defined here, above the bridge).

void QuillmereGameSettings::StartExpansionDownload() {
    // One subscription however often the base stage comes here; it stays until the bridge is destroyed.
    ObbDownloaderBridge::OnInitGUI.Remove(this, &QuillmereGameSettings::ObbDownloaderBridge_OnInitGUI);
    ObbDownloaderBridge::OnInitGUI.Add(this, &QuillmereGameSettings::ObbDownloaderBridge_OnInitGUI);
    AndroidNativeAPI::StartObbDownload(androidPublicKey);
}

void QuillmereGameSettings::ObbDownloaderBridge_OnInitGUI(bool obbDoesNotExist) {
    if (!obbDoesNotExist) {
        // Reported present: the base stage runs again, now that the resources load. When they still do not,
        // starting the download again would only get the same answer, so the start-up stops here.
        if (!InstancesManager::AppHasResources()) {
            engine::Debug::LogError("The expansion file is reported present but the resources are still missing");
            return;
        }
        InstancesManager::BaseInit();
        return;
    }
    auto* link = MainSceneAssetsPreloaderLink::Instance();
    if (auto* view = link ? link->GetAsset("DownloaderView") : nullptr) engine::GameObject::Instantiate(view);
}
