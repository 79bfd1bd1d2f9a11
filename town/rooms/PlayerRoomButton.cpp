/*
 * Drives a button for one room: it mirrors the state of the room's record in its sprites and, when
 * pressed, unlocks or enters the room. Entering runs from LaunchRoom through an asynchronous cache
 * check to OnCached, which either enters or opens a download window; a successful download leads
 * back to LaunchRoom, so the cache is asked again. state normally copies the record, but
 * UnlockRoutine stops following the record and sets state itself. Init must run first, since it
 * hooks the click and the record.
 */
#include "town/rooms/PlayerRoomButton.h"

#include "content/bundles/AssetBundlesManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/AssetsLoadingProgressView.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "town/map/UnlockPlayerHouseWindowViewController.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomModel.h"

void PlayerRoomButton::Init(std::shared_ptr<PlayerRoomModel> model) {
    // Must precede the assignment to record_, because it unsubscribes from the old record.
    Unfollow();
    room = std::move(model);
    record_ = room ? room->Data() : nullptr;
    if (auto* label = NameLabel.Get(this); label && room)
        label->SetText(LocalizationManager::GetLocalizedString("ID_Text_" + room->Location));
    // This handler captures a plain pointer, unlike the others here, so Unfollow has to run before
    // the button is gone; OnDestroyed does that.
    if (record_) stateChanged_ = record_->OnStateChanged.Add([this] { OnStateChanged(); });
    if (!clickHooked_) {
        engine::Ref<PlayerRoomButton> self(this);
        engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* b = self.Get()) b->OnPress();
        });
        clickHooked_ = true;  // a later Init changes the room, not the number of listeners
    }
    // The event reports only changes, so the current state is applied by hand.
    OnStateChanged();
}

void PlayerRoomButton::Unfollow() {
    if (record_) record_->OnStateChanged.Remove(stateChanged_);
    stateChanged_ = {};
}

void PlayerRoomButton::OnStateChanged() {
    // Without a record the button counts as Disabled. Locked shows the lock, the disabled sprite
    // and the name; Unlocked shows only the name; Disabled shows only the disabled sprite.
    state = record_ ? record_->State() : State::Disabled;
    if (auto* s = lockSprite.Get(this)) s->gameObject()->SetActive(state == State::Locked);
    if (auto* s = disabledSprite.Get(this)) s->gameObject()->SetActive(state != State::Unlocked);
    if (auto* l = NameLabel.Get(this)) l->gameObject()->SetActive(state != State::Disabled);
}

void PlayerRoomButton::OnPress() {
    // A button with neither a room nor a path only shows a message. One with a path but no room
    // passes this test and does nothing below.
    if (!room && roomPath.empty()) {
        MessageBox::ShowMessageBox(hostView.Get(), NextRoomMessage);
        return;
    }
    if (state == State::Disabled || !room) return;  // not reachable yet, or its unlock is playing
    if (state == State::Unlocked) {
        LaunchRoom();
        return;
    }
    const auto location = room->LocationModel();
    const auto data = location ? location->LocationData() : nullptr;
    // With nothing to hand in there is no need for the window, and the unlock starts directly.
    if (!data || data->ItemsNeeded.empty()) {
        StartRoutine(UnlockRoutine());
        return;
    }
    auto* window = UnlockPlayerHouseWindowStarter::Show(hostView.Get(), location);
    if (!window) return;
    engine::Ref<PlayerRoomButton> self(this);
    windowClosed_ = window->OnWindowClosed.Add([self, data](ViewController*) {
        auto* b = self.Get();
        if (!b) return;
        // The state is tested again because it may have changed while the window was open; a
        // second unlock must not start.
        b->windowClosed_ = {};
        // Closed with the keys handed in: the room opens; closed otherwise, it stays locked.
        if (data->ItemsNeeded.empty() && b->state == State::Locked) b->StartRoutine(b->UnlockRoutine());
    });
}

engine::Routine PlayerRoomButton::UnlockRoutine() {
    // Comes before UnlockRoom: a state change raised there would reach OnStateChanged and hide the
    // sprites at once, leaving nothing to fade.
    Unfollow();
    if (room) PlayerRoomController::Instance()->UnlockRoom(room);
    // Makes OnPress ignore taps while the sprites fade.
    state = State::Disabled;
    for (auto* s : {disabledSprite.Get(this), lockSprite.Get(this)})
        if (s) engine::TweenEngine::alphaWidget(s, 0, UnlockFadeSeconds);
    co_await engine::WaitSeconds{UnlockFadeSeconds};
    engine::Debug::Log("PlayerRoomButton: " + (room ? room->Name() : std::string("?")) + " unlocked");
    LaunchRoom();
}

void PlayerRoomButton::LaunchRoom() {
    // A missing room and a room without a location end in the same error, which names the room or,
    // without one, roomPath.
    const auto location = room ? room->LocationModel() : nullptr;
    if (!location) {
        engine::Debug::LogError("PlayerRoomButton: no location to enter for " + (room ? room->Name() : roomPath));
        return;
    }
    // Kept in a member because OnCached needs it for the download window after the answer arrives.
    assetName = location->AssetName();
    engine::Ref<PlayerRoomButton> self(this);
    AssetBundlesManager::Instance().IsCached(assetName, [self](const std::string&, bool cached) {
        if (auto* b = self.Get()) b->OnCached(cached);
    });
}

void PlayerRoomButton::OnCached(bool cached) {
    if (cached) {
        EnterRoom();
        return;
    }
    // Repeated presses during a download must not open a second window.
    if (assetsLoadingProgressView) return;  // its download is still running
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = windows ? windows->CreateWindow<AssetsLoadingProgressView>(
                             hostView.Get(), std::make_shared<AssetsLoadingProgressStarter>(assetName))
                       : nullptr;
    auto* download = ref ? ref->View() : nullptr;
    if (!download) {
        engine::Debug::LogError("PlayerRoomButton: the download window of " + assetName + " could not be opened");
        return;
    }
    assetsLoadingProgressView = download;
    engine::Ref<PlayerRoomButton> self(this);
    downloaded_ = download->OnComplete.Add([self](bool succeeded) {
        auto* b = self.Get();
        if (!b) return;
        // The member is held under a more general type, so the cast is needed to reach OnComplete.
        if (auto* d = dynamic_cast<AssetsLoadingProgressView*>(b->assetsLoadingProgressView.Get()))
            d->OnComplete.Remove(b->downloaded_);
        b->downloaded_ = {};
        // Clearing this lets a later press start a new download after a failed one.
        b->assetsLoadingProgressView = nullptr;
        // A failed download keeps the player in the menu; its window tells why.
        if (succeeded) b->StartRoutine(b->LaunchNextFrame());
    });
    // Shown only after the handler is added, so that a completion raised during Show is not
    // missed.
    download->Show();
}

engine::Routine PlayerRoomButton::LaunchNextFrame() {
    co_await engine::NextFrame{};
    // Goes through LaunchRoom rather than EnterRoom, so the room is entered only if the cache now
    // reports the asset; otherwise the download window opens again.
    LaunchRoom();
}

void PlayerRoomButton::EnterRoom() {
    // IsExists is asked before Instance; without a controller or a room nothing happens.
    if (PlayerRoomController::IsExists() && room) PlayerRoomController::Instance()->LaunchRoom(room);
}

void PlayerRoomButton::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    Unfollow();
    // The download window may outlive the button, so its handler is removed here.
    if (auto* d = dynamic_cast<AssetsLoadingProgressView*>(assetsLoadingProgressView.Get()))
        d->OnComplete.Remove(downloaded_);
    // A fade begun by UnlockRoutine may still be running on these sprites.
    for (auto* s : {disabledSprite.Get(this), lockSprite.Get(this)})
        if (s) engine::TweenEngine::cancel(s->gameObject());
}

QM_COMPONENT(PlayerRoomButton, "PlayerRoomButton");

void PlayerRoomButton::Describe(engine::Schema<PlayerRoomButton>& s) {
    s.Field("roomPath", &PlayerRoomButton::roomPath)
        .Field("disabledSprite", &PlayerRoomButton::disabledSprite)
        .Field("lockSprite", &PlayerRoomButton::lockSprite)
        .Field("NameLabel", &PlayerRoomButton::NameLabel);
}
