#include "HOEndWindowStarter.h"

#include "HOCompleteWindowStarter.h"
#include "HOFailWindowStarter.h"
#include "ho/HOGame.h"
#include "ho/launch/LaunchHooks.h"

namespace {
[[maybe_unused]] const bool hoEndWindowStarterInstalled = [] {
    LaunchHooks::createCompleteWindow = [](const HOCompleteWindowData& data) -> ViewController* {
        return HOCompleteWindowStarter::Create(data);
    };
    LaunchHooks::createFailWindow = [](const HOFailWindowData& data) -> ViewController* {
        return HOFailWindowStarter::Create(data);
    };
    // Both end windows are made hidden, with the zero record, as the play starts, so that the win or the
    // failure opens one without loading it; the window manager reuses the hidden instance.
    HOGame::preloadWindows = [] {
        auto* wm = InstancesManager::WindowsManager();
        if (!wm) return;
        wm->PreloadWindow(std::make_shared<HOCompleteWindowStarter>(HOCompleteWindowData{}));
        wm->PreloadWindow(std::make_shared<HOFailWindowStarter>(HOFailWindowData{}));
    };
    return true;
}();
}  // namespace
