/*
 * Keeps the badge and loading mark of the friends button up to date and opens the friends window.
 * Events from the gift cache, the end of the window sequence and the login drive it, together with
 * a delayed check that schedules itself again. That check starts when the window sequence ends,
 * pauses while the friends window is open and resumes when it closes. Callbacks hold a Ref and
 * test it, so one arriving after the button is gone does nothing.
 */
#include "social/FriendsButton.h"

#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/town/InterfaceActivator.h"
#include "gui/windows/WindowsManager.h"
#include "online/NoInternetMessageBox.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/DelayedCalls.h"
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
    sequenceConnection_ = InterfaceActivator::OnWindowsSequenceEnded.Add([self] {
        if (auto* button = self.Get()) {
            // Listens for one sequence end only; from then on Check keeps itself going.
            InterfaceActivator::OnWindowsSequenceEnded.Remove(button->sequenceConnection_);
            button->sequenceConnection_ = {};
            button->Check();
        }
    });
    // Shows what the cache already knows, without waiting for its next update event.
    UpdateAlert();
}

void FriendsButton::Start() {
    SceneBehaviourEx::Start();
    // The badge keeps what the saved cache lit at creation; the template starts it hidden.
    if (auto* l = loadingGO.Get(this)) l->SetActive(false);
    if (Extensions::CheckInternet() && !PlayfabController::Instance()->Logged()) {
        if (auto* l = loadingGO.Get(this)) l->SetActive(true);
        // Drops an earlier login subscription first, so that overwriting the connection cannot
        // leave a second handler behind.
        PlayfabController::OnPlayFabLoggedIn.Remove(loginConnection_);
        engine::Ref<FriendsButton> self(this);
        loginConnection_ = PlayfabController::OnPlayFabLoggedIn.Add([self](bool success) {
            if (auto* button = self.Get()) button->OnLoggedIn(success);
        });
    }
}

void FriendsButton::OnLoggedIn(bool success) {
    // The subscription stays as well, so a later successful attempt still clears the mark.
    if (!success) return;  // the mark stays: the window needs the login
    PlayfabController::OnPlayFabLoggedIn.Remove(loginConnection_);
    loginConnection_ = {};
    if (auto* l = loadingGO.Get(this)) l->SetActive(false);
}

void FriendsButton::OnDestroyed() {
    if (instance.Get() == this) instance = {};
    // The controller may be disposed before the button, so its existence is tested before its
    // event is touched.
    if (cacheConnection_ && GiftsController::IsExists())
        GiftsController::Instance()->OnUpdateGiftsCacheComplete.Remove(cacheConnection_);
    InterfaceActivator::OnWindowsSequenceEnded.Remove(sequenceConnection_);
    PlayfabController::OnPlayFabLoggedIn.Remove(loginConnection_);
    cacheConnection_ = sequenceConnection_ = loginConnection_ = {};
    SceneBehaviourEx::OnDestroyed();
}

bool FriendsButton::Loading() const {
    auto* loading = loadingGO.Get(this);
    return loading && loading->activeSelf();
}

void FriendsButton::Check() {
    auto* a = alert.Get(this);
    if (!a) return;  // without a badge the cycle stops
    if (GiftsController::IsExists()) {
        auto* gifts = GiftsController::Instance();
        if (const auto& data = gifts->GetFriendRequestGiftsData()) {
            // Sets the badge both ways, whereas UpdateAlert can only light it. A badge that is no
            // longer due therefore goes out here, at the next check.
            a->SetActive(data->ShowGiftAlert());
            gifts->UpdateGiftsCache();
        }
    }
    // Reached without a controller or data too, so the check goes on until they appear.
    StartCheck();
}

void FriendsButton::StartCheck() {
    // Cancelling first leaves at most one pending check, however many callers ask for one.
    engine::DelayedCalls::CancelInvoke(this, CheckName);
    engine::Ref<FriendsButton> self(this);
    engine::DelayedCalls::Invoke(this, CheckName, CheckPeriod, [self] {
        if (auto* button = self.Get()) button->Check();
    });
}

bool FriendsButton::CheckScheduled() const { return engine::DelayedCalls::IsInvoking(this, CheckName); }

ViewController* FriendsButton::ShowWindow() {
    auto* holder = gameObject()->GetComponentInParent<ViewController>();
    // The loading mark doubles as the sign that the login is still missing, so both cases end in
    // the same message. The periodic check is not touched on this path.
    if (Loading() || !Extensions::CheckInternet()) {
        NoInternetMessageBox::ShowMessageBox(holder);
        return nullptr;
    }
    engine::DelayedCalls::CancelInvoke(this, CheckName);
    auto* wm = InstancesManager::WindowsManager();
    auto* badge = alert.Get(this);
    // A lit badge opens the window on tab 1, otherwise on tab 0.
    const int startTab = badge && badge->activeSelf() ? 1 : 0;
    auto ref = wm ? wm->CreateWindow(std::make_shared<FriendsStarter>(startTab, 0)) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError("The friends window could not be opened");
        // The check was cancelled above and no window will close to restart it, so it is restarted
        // here.
        StartCheck();
        return nullptr;
    }
    engine::Ref<FriendsButton> self(this);
    // Subscribed before Show, so a close that happens during Show is noticed too. Check then
    // refreshes the badge and schedules the next round.
    view->OnWindowClosed.Add([self](ViewController*) {
        if (auto* button = self.Get()) button->Check();
    });
    view->Show();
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
