#include "social/guilds/GuildStarter.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "online/NoInternetMessageBox.h"
#include "online/PlayfabController.h"
#include "platform/ui/widgets/UIButton.h"
#include "tutorial/hints/GuildsTutorial.h"

void GuildStarter::SetupModels(ViewController* view) {
    auto* root = view ? view->gameObject() : nullptr;
    auto* help = root ? root->GetComponentInChildren<GuildsTutorial>(true) : nullptr;
    auto* at = root ? root->transform()->Find("Body/Help") : nullptr;
    auto* button = at ? at->gameObject()->GetComponent<engine::ui::UIButton>() : nullptr;
    if (!help || !button) {
        if (root) engine::Debug::LogWarning("The guild window has no help button and overlay");
        return;
    }
    // The button lives in the window's body, which the overlay hides: it cannot outlive the overlay's window.
    button->onClick.Add([overlay = engine::Ref<GuildsTutorial>(help)] {
        if (auto* o = overlay.Get()) o->Show();
    });
}

ViewController* GuildStarter::ShowWindow(ViewController* parent) {
    if (!NoInternetMessageBox::CheckInternet(parent)) return nullptr;
    if (!PlayfabController::IsExists() || !PlayfabController::Instance()->Logged()) {
        engine::Debug::LogWarning("The guild window needs a backend login");
        return nullptr;
    }
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(parent, std::make_shared<GuildStarter>()) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (view) view->Show();
    return view;
}
