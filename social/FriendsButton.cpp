#include "social/FriendsButton.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "online/NoInternetMessageBox.h"

void FriendsButton::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance = engine::Ref<FriendsButton>(this);
}

void FriendsButton::OnDestroyed() {
    if (instance.Get() == this) instance = {};
    SceneBehaviourEx::OnDestroyed();
}

bool FriendsButton::Loading() const {
    auto* loading = loadingGO.Get(this);
    return loading && loading->activeSelf();
}

ViewController* FriendsButton::ShowWindow() {
    if (Loading()) {
        NoInternetMessageBox::ShowMessageBox(nullptr);
        return nullptr;
    }
    if (!NoInternetMessageBox::CheckInternet(nullptr)) return nullptr;
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<FriendsStarter>()) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (view)
        view->Show();
    else
        engine::Debug::LogError("The friends window could not be opened");
    return view;
}

void FriendsButton::ShowAlert() {
    if (auto* a = alert.Get(this)) a->SetActive(true);
}

QM_COMPONENT(FriendsButton, "FriendsButton");

void FriendsButton::Describe(engine::Schema<FriendsButton>& s) {
    s.Field("alert", &FriendsButton::alert).Field("loadingGO", &FriendsButton::loadingGO);
}
