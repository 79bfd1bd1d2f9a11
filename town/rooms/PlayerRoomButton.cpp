#include "town/rooms/PlayerRoomButton.h"

#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"
#include "town/map/UnlockPlayerHouseWindowViewController.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomModel.h"

void PlayerRoomButton::Init(std::shared_ptr<PlayerRoomModel> model) {
    Unfollow();
    room = std::move(model);
    record_ = room ? room->Data() : nullptr;
    if (record_) stateChanged_ = record_->OnStateChanged.Add([this] { OnStateChanged(); });
    if (!clickHooked_) {
        engine::Ref<PlayerRoomButton> self(this);
        engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* b = self.Get()) b->OnPress();
        });
        clickHooked_ = true;  // a later Init changes the room, not the number of listeners
    }
    OnStateChanged();
}

void PlayerRoomButton::Unfollow() {
    if (record_) record_->OnStateChanged.Remove(stateChanged_);
    stateChanged_ = {};
}

void PlayerRoomButton::OnStateChanged() {
    state = record_ ? record_->State() : State::Disabled;
    if (auto* s = lockSprite.Get(this)) s->gameObject()->SetActive(state == State::Locked);
    if (auto* s = disabledSprite.Get(this)) s->gameObject()->SetActive(state != State::Unlocked);
}

void PlayerRoomButton::OnPress() {
    if (state == State::Disabled || !room) return;  // no room yet, or its unlock is playing
    if (state == State::Unlocked) {
        LaunchRoom();
        return;
    }
    const auto location = room->LocationModel();
    const auto data = location ? location->LocationData() : nullptr;
    if (!data || data->ItemsNeeded.empty()) {
        StartRoutine(UnlockRoutine());
        return;
    }
    auto* window = UnlockPlayerHouseWindowStarter::Show(nullptr, location);
    if (!window) return;
    engine::Ref<PlayerRoomButton> self(this);
    windowClosed_ = window->OnWindowClosed.Add([self, data](ViewController*) {
        auto* b = self.Get();
        if (!b) return;
        b->windowClosed_ = {};
        // Closed with the keys handed in: the room opens; closed otherwise, it stays locked.
        if (data->ItemsNeeded.empty() && b->state == State::Locked) b->StartRoutine(b->UnlockRoutine());
    });
}

engine::Routine PlayerRoomButton::UnlockRoutine() {
    Unfollow();
    if (room) PlayerRoomController::Instance()->UnlockRoom(room);
    state = State::Disabled;
    for (auto* s : {disabledSprite.Get(this), lockSprite.Get(this)})
        if (s) engine::TweenEngine::alphaWidget(s, 0, UnlockFadeSeconds);
    co_await engine::WaitSeconds{UnlockFadeSeconds};
    engine::Debug::Log("PlayerRoomButton: " + (room ? room->Name() : std::string("?")) + " unlocked");
    LaunchRoom();
}

void PlayerRoomButton::LaunchRoom() {
    if (PlayerRoomController::IsExists() && room) PlayerRoomController::Instance()->LaunchRoom(room);
}

void PlayerRoomButton::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    Unfollow();
}

QM_COMPONENT(PlayerRoomButton, "PlayerRoomButton");
