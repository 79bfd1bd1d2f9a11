/*
 * Opens the quit question for the town interface, the HUD main panel and the tutorial arrow, whose
 * function hooks are filled during static initialisation, so they need no direct call to this
 * class. The town's hook drops the returned window; the other two pass it on.
 */
#include "QuitGameWindowStarter.h"

#include "core/startup/InstancesManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/tutorial/TutorialArrow.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "store/ads/QuickSDKWrapper.h"

std::function<bool()> QuitGameWindowStarter::exitHook = [] { return QuickSDKWrapper::onExit(); };

namespace {
[[maybe_unused]] const bool quitGameWindowStarterInstalled = [] {
    TownInterfaceHooks::quitGame = [] { QuitGameWindowStarter::CreateWindow(); };
    HOMainPanelViewController::createQuitGameWindow = [] { return QuitGameWindowStarter::CreateWindow(); };
    TutorialArrow::createQuitGameWindow = [] { return QuitGameWindowStarter::CreateWindow(); };
    return true;
}();
}  // namespace

ViewController* QuitGameWindowStarter::CreateWindow() {
    // An empty hook counts as agreement, so the question is still shown. A false answer ends here,
    // before a window is created.
    if (exitHook && !exitHook()) return nullptr;
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    const auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Quit", "QuitWindow")) : nullptr;
    ViewController* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("The quit window could not be opened");
        return nullptr;
    }
    window->Show();
    return window;
}
