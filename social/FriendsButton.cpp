#include "social/FriendsButton.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "online/NoInternetMessageBox.h"
#include "social/GiftsController.h"

void FriendsButton::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance = engine::Ref<FriendsButton>(this);
    // The controller outlives no button's scene: it is disposed with the logic controllers, which drops the
    // connection with its events.
    engine::Ref<FriendsButton> self(this);
    cacheConnection_ = GiftsController::Instance()->OnUpdateGiftsCacheComplete.Add([self] {
        if (auto* button = self.Get()) button->UpdateAlert();
    });
    UpdateAlert();
}

void FriendsButton::OnDestroyed() {
    if (instance.Get() == this) instance = {};
    if (cacheConnection_ && GiftsController::IsExists())
        GiftsController::Instance()->OnUpdateGiftsCacheComplete.Remove(cacheConnection_);
    cacheConnection_ = {};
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

void FriendsButton::UpdateAlert() {
    if (!GiftsController::IsExists()) return;
    const auto& data = GiftsController::Instance()->GetFriendRequestGiftsData();
    if (data && data->ShowGiftAlert()) ShowAlert();
}

void FriendsButton::ShowAlert() {
    if (auto* a = alert.Get(this)) a->SetActive(true);
}

QM_COMPONENT(FriendsButton, "FriendsButton");

void FriendsButton::Describe(engine::Schema<FriendsButton>& s) {
    s.Field("alert", &FriendsButton::alert).Field("loadingGO", &FriendsButton::loadingGO);
}
