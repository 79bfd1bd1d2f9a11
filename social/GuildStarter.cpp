/*
 * Shows the guild window above a parent once the internet check and the backend login both pass,
 * and returns null otherwise.
 */
#include "social/GuildStarter.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "online/NoInternetMessageBox.h"
#include "online/PlayfabController.h"

ViewController* GuildStarter::ShowWindow(ViewController* parent) {
    if (!NoInternetMessageBox::CheckInternet(parent)) return nullptr;
    if (!PlayfabController::IsExists() || !PlayfabController::Instance()->Logged()) {
        engine::Debug::LogWarning("The guild window needs a backend login");
        return nullptr;
    }
    auto* wm = InstancesManager::WindowsManager();
    // Without a window manager or a created view the result is null and nothing is shown.
    auto ref = wm ? wm->CreateWindow(parent, std::make_shared<GuildStarter>()) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (view) view->Show();
    return view;
}
