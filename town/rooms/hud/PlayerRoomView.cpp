/*
 * Runs the HUD over a player's room: the rating, the exit and photo buttons, the floating slot
 * buttons and the coupon panels beside a slot window. Init binds the view to PlayerRoomController
 * and its current room. Slot buttons are then made and destroyed on request and tracked in
 * slotButtons, while the room UI and the resource panels are shown and hidden separately. Taking a
 * photo may first wait for an asynchronous rating lookup, so its callbacks hold a Ref to the view.
 */
#include "town/rooms/hud/PlayerRoomView.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputHelper.h"
#include "scene/SceneLayer.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoController.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomHooks.h"
#include "town/rooms/hud/PlayerRoomResourcesView.h"
#include "town/rooms/scene/PlayerRoomSlotButton.h"

QM_COMPONENT(PlayerRoom::PlayerRoomView, "PlayerRoom.PlayerRoomView");

namespace PlayerRoom {

namespace {
// Binds a tap to a member function. A missing button is skipped, and the Ref, copied into the
// handler, turns a tap after the view is gone into a no-op.
void OnRoomHudClick(engine::GameObject* button, engine::Ref<PlayerRoomView> self, void (PlayerRoomView::*act)()) {
    if (!button) return;
    engine::ui::UIEventListener::Get(button)->onClick.Add([self, act](engine::GameObject*) {
        if (auto* v = self.Get()) (v->*act)();
    });
}
}  // namespace

void PlayerRoomView::Init() {
    QMViewController::Init();
    // The photo component is optional; the rest of the HUD works without it.
    if (auto* photo = Photo()) {
        photo->Init(FirstScreenshotMaker, ScreenshotMaker);
        photo->host = this;
        if (ScreenshotMaker::IsEnabled()) photo->Activate();
    }
    if (auto* button = photoButton.Get(this)) button->SetActive(ScreenshotMaker::IsEnabled());
    auto* controller = PlayerRoomController::Instance();
    // Removing the previous connection first leaves one rating handler after a repeated Init.
    controller->OnRatingChanged.Remove(rating_);
    rating_ = controller->OnRatingChanged.Add([this] { UpdateRating(); });
    room = controller->GetCurrentRoom();
    maxRoomRating = controller->GetMaxRoomRating(room);
    // Click handlers keep no connection to remove, so a flag makes sure they are added once.
    if (!hooked_) {
        hooked_ = true;
        engine::Ref<PlayerRoomView> self(this);
        OnRoomHudClick(exitButton.Get(this), self, &PlayerRoomView::Exit);
        OnRoomHudClick(photoButton.Get(this), self, &PlayerRoomView::MakePhotoClick);
    }
    UpdateRating();
}

engine::Camera* PlayerRoomView::ViewCamera() {
    auto* layer = GetSceneLayer();
    return layer ? layer->GetMainCamera() : nullptr;
}

MakePhotoController* PlayerRoomView::Photo() const { return gameObject()->GetComponent<MakePhotoController>(); }

// Reads the rating afresh from the profile, so it serves both Init and the change event. Without a
// profile the label shows 0.
void PlayerRoomView::UpdateRating() {
    const auto profile = PlayerController::Instance()->PlayerInfo();
    if (auto* label = ratingLabel.Get(this)) label->SetText(std::to_string(profile ? profile->Rating() : 0));
}

PlayerRoomSlotButton* PlayerRoomView::CreateSlotButton(std::shared_ptr<PlayerRoomSlotModel> slot, float screenX,
                                                       float screenY, float screenZ) {
    auto* tpl = slotButtonTemplate.Get(this);
    auto* panel = roomUIPanel.Get(this);
    if (!tpl || !panel) {
        engine::Debug::LogError("PlayerRoom/PlayerRoomView: no slot-button template or room panel; no button made");
        return nullptr;
    }
    // The caller passes a point on the screen, which the HUD's own camera turns into a world
    // point. The depth is then replaced by the view's z, so the button lies in the HUD's plane
    // whatever screenZ was. Without a camera, x and y are used unchanged.
    engine::Vector3 world{screenX, screenY, screenZ};
    if (auto* camera = ViewCamera()) world = camera->ScreenToWorldPoint(world);
    world.z = transform()->position().z;
    auto* obj = engine::GameObject::Instantiate(tpl, panel->transform());
    // The world position is set after the object gets its parent, so the panel's own offset does
    // not shift the button.
    obj->transform()->SetPosition(world);
    obj->SetActive(true);
    auto* button = obj->GetComponent<PlayerRoomSlotButton>();
    // The copy is destroyed on this path, so a template of the wrong kind leaves no stray object
    // on the panel.
    if (!button) {
        engine::Debug::LogError("PlayerRoom/PlayerRoomView: the slot-button template has no PlayerRoomSlotButton");
        engine::GameObject::Destroy(obj);
        return nullptr;
    }
    button->Init(std::move(slot));
    slotButtons.emplace_back(button);
    return button;
}

void PlayerRoomView::DestroySlotButton(PlayerRoomSlotButton* button) {
    if (!button) return;
    // Entries whose button is already gone are dropped in the same pass, so the list does not
    // gather dead references. The entry goes before its object is destroyed.
    std::erase_if(slotButtons,
                  [button](const engine::Ref<PlayerRoomSlotButton>& b) { return !b || b.Get() == button; });
    engine::GameObject::Destroy(button->gameObject());
}

// May be called repeatedly, for instance when the shop follows the unlock window: open panels are
// raised, and only those not held are created.
void PlayerRoomView::ShowResourcesPanel() {
    auto* windows = InstancesManager::WindowsManager();
    if (!windows) return;
    // Panels already open stay above the slot window that asks for them again.
    for (auto* open : {playerRoomResourcesView.Get(), resourcesView.Get()})
        if (open) open->BringToTop();
    if (!playerRoomResourcesView) {
        // Both the returned reference and its view may be null. The field is then left empty, so
        // the next call tries again.
        auto ref = windows->CreateWindow(this, std::make_shared<PlayerRoomResourcesStarter>());
        if (auto* panel = ref ? ref->View() : nullptr) {
            playerRoomResourcesView = panel;
            panel->Show();
        } else {
            engine::Debug::LogError("PlayerRoom/PlayerRoomResourcesView could not be opened");
        }
    }
    // This second panel is optional: without its starter hook it is skipped silently, unlike the
    // coupons panel, whose failure is logged.
    if (!resourcesView && TownInterfaceHooks::resourcesPadStarter) {
        auto ref = windows->CreateWindow(this, TownInterfaceHooks::resourcesPadStarter(true));
        if (auto* pad = ref ? ref->View() : nullptr) {
            resourcesView = pad;
            pad->Show();
        }
    }
}

void PlayerRoomView::HideResourcesPanel() {
    // The loop goes over pointers to the fields, so Reset clears the members themselves and not
    // copies. Clearing them at once lets the next ShowResourcesPanel create new panels without
    // regard to how far the old ones are in closing.
    for (auto* ref : {&playerRoomResourcesView, &resourcesView}) {
        if (auto* w = ref->Get()) w->Close();
        ref->Reset();
    }
}

void PlayerRoomView::HideRoomUI() {
    auto* panel = roomUIPanel.Get(this);
    if (!panel) return;
    // A fade still under way is cancelled first; otherwise a quick hide after a show would leave
    // two tweens pulling the alpha in opposite directions.
    engine::TweenEngine::cancel(panel->gameObject());
    Tweeners::TweenUIPanelAlpha(panel, 0.f, RoomUIFadeSeconds);
}

void PlayerRoomView::ShowRoomUI() {
    if (auto* panel = roomUIPanel.Get(this)) {
        engine::TweenEngine::cancel(panel->gameObject());
        Tweeners::TweenUIPanelAlpha(panel, 1.f, RoomUIFadeSeconds);
    }
    // Raised even when there is no panel, and as the fade starts, not when it ends.
    OnShowRoomUI.Raise();
}

void PlayerRoomView::StartPhoto() {
    if (auto* photo = Photo()) photo->OnMakePhotoClick();
}

// Finds the player's rating place before starting the photo. The lookup is made only when both
// hooks are installed and the player is logged in; otherwise the photo starts right away. Each
// hook is tested before it is called, as it may be unset.
void PlayerRoomView::MakePhotoClick() {
    if (!ScreenshotMaker::IsEnabled()) return;
    if (!PlayerRoomHooks::isLoggedIn || !PlayerRoomHooks::isLoggedIn() || !PlayerRoomHooks::getRoomRatingPosition) {
        StartPhoto();
        return;
    }
    // The activity view stays up until one of the two callbacks hides it, so both must do so.
    InputHelper::ShowActivityView();
    engine::Ref<PlayerRoomView> self(this);
    PlayerRoomHooks::getRoomRatingPosition(
        [self](int place) {
            // The place is stored before StartPhoto, so it is in position when the photo is made.
            // Storing it and hiding the activity view do not depend on the HUD, so they happen
            // even if the player has left the room meanwhile.
            LeaderboardPosition = place;
            InputHelper::HideActivityView();
            if (auto* v = self.Get()) v->StartPhoto();
        },
        [self](const std::string& error) {
            engine::Debug::LogWarning("PlayerRoom: no room-rating place (" + error + "); the photo shows none");
            // Zero means no place, and it replaces any place left from an earlier lookup.
            LeaderboardPosition = 0;
            InputHelper::HideActivityView();
            if (auto* v = self.Get()) v->StartPhoto();
        });
}

void PlayerRoomView::Exit() {
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo(MapScene);
}

void PlayerRoomView::OnDestroyed() {
    // During shutdown the controller may already be gone, so Instance is reached only when the
    // application is not exiting and the controller exists. The rating handler captures a raw
    // pointer to this view and must not outlive it.
    if (!InstancesManager::ApplicationIsExiting && PlayerRoomController::IsExists())
        PlayerRoomController::Instance()->OnRatingChanged.Remove(rating_);
    // Stops a running fade, which would otherwise go on working on the panel after the view's
    // teardown.
    if (auto* panel = roomUIPanel.Get(this)) engine::TweenEngine::cancel(panel->gameObject());
    QMViewController::OnDestroyed();
}

}  // namespace PlayerRoom

// Only the scene references are listed; the room, the rating limit, the slot buttons and the open
// panels are filled at run time.
void PlayerRoom::PlayerRoomView::Describe(engine::Schema<PlayerRoomView>& s) {
    s.Base<QMViewController>()
        .Field("slotButtonTemplate", &PlayerRoomView::slotButtonTemplate)
        .Field("roomUIPanel", &PlayerRoomView::roomUIPanel)
        .Field("ratingLabel", &PlayerRoomView::ratingLabel)
        .Field("ratingProgress", &PlayerRoomView::ratingProgress)
        .Field("exitButton", &PlayerRoomView::exitButton)
        .Field("photoButton", &PlayerRoomView::photoButton);
}
