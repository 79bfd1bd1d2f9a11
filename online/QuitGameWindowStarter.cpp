#include "QuitGameWindowStarter.h"

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "gui/town/TownInterfaceHooks.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "store/ads/QuickSDKWrapper.h"

std::function<bool()> QuitGameWindowStarter::exitHook = [] { return QuickSDKWrapper::onExit(); };

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::quitGame = [] { QuitGameWindowStarter::CreateWindow(); };
    HOMainPanelViewController::createQuitGameWindow = [] { return QuitGameWindowStarter::CreateWindow(); };
    return true;
}();
}  // namespace

ViewController* QuitGameWindowStarter::CreateWindow() {
    if (exitHook && !exitHook()) return nullptr;
    auto* box = MessageBox::ShowMessageBox(
        nullptr, "ID_Text_QuitGame", [](MessageBoxViewController::MessageBoxBag&) { InstancesManager::Quit(); },
        "ID_Text_QuitGame_Yes",
        [](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* b = bag.MessageBox.Get()) b->Close();
        },
        "ID_Text_QuitGame_No", true);
    if (!box) engine::Debug::LogError("The quit window could not be opened");
    return box;
}
