/*
 * Lets a feature ask whether the device is online and, when it is not, opens the no-internet
 * window through the windows manager. The same opening is installed as
 * PreviewHooks::showNoInternet during static initialization.
 */
#include "online/NoInternetMessageBox.h"

#include "ho_ui/windows/PreviewHooks.h"

#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/windows/WindowsManager.h"
#include "online/dialogs/NoInternetWindowStarter.h"
#include "platform/base/Log.h"

bool NoInternetMessageBox::CheckInternet(ViewController* parent) {
    if (Extensions::CheckInternet()) return true;
    ShowMessageBox(parent);
    return false;
}

ViewController* NoInternetMessageBox::ShowMessageBox(ViewController* parent) {
    // The container is tested before the windows manager is asked for, so a call without a
    // container ends in the logged null below.
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    const auto ref = wm ? wm->CreateWindow(parent, std::make_shared<NoInternetWindowStarter>()) : nullptr;
    ViewController* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("The no-internet window could not be opened");
        return nullptr;
    }
    window->Show();
    return window;
}

namespace {
[[maybe_unused]] const bool noInternetMessageBoxInstalled = [] {
    PreviewHooks::showNoInternet = [](ViewController* parent) { NoInternetMessageBox::ShowMessageBox(parent); };
    return true;
}();
}  // namespace
