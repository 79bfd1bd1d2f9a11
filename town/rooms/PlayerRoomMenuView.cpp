/*
 * Fills the house menu, animates it and opens it from the town map. Init refreshes the room
 * states, hands each button its room and then places the hint arrow, which compares the buttons'
 * rooms with hintedLocation; the starter's SetupModels therefore has to set that location before
 * Init runs. The map reaches the starter through a hook installed during static initialization.
 */
#include "town/rooms/PlayerRoomMenuView.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/map/MapPlayerRoomSector.h"
#include "town/rooms/PlayerRoomButton.h"
#include "town/rooms/PlayerRoomController.h"

void PlayerRoomMenuView::Init() {
    QMViewController::Init();
    auto* controller = PlayerRoomController::Instance();
    controller->UpdateRoomsState();  // the buttons read current states
    UpdateRating();
    for (const auto& ref : buttons) {
        auto* button = ref.Get(this);
        if (!button) continue;
        button->hostView = this;
        auto room = button->roomPath.empty() ? nullptr : controller->GetRoom(button->roomPath);
        if (!button->roomPath.empty() && !room)
            engine::Debug::LogError("Map/PlayerRoomMenu: no room " + button->roomPath);
        // Called with null too: an empty path means a room still to come and is not reported,
        // while a path that finds no room is logged above.
        button->Init(std::move(room));
    }
    ShowHint();
}

void PlayerRoomMenuView::ShowAnimation() {
    engine::Ref<PlayerRoomMenuView> self(this);
    // The window may be gone by the time the animation ends, so the callback looks it up through
    // the reference instead of using a raw pointer.
    auto done = [self] {
        if (auto* w = self.Get()) w->OnShown();
    };
    auto* picture = house.Get(this);
    AnimateAlpha(0.01f, 1.f, nullptr);
    // OnShown is tied to the scale animation, not to the fade. Without a picture it has to be
    // called directly, or the window would never be reported as shown.
    if (picture)
        AnimateScaleShow(picture->gameObject(), done);
    else
        done();
}

void PlayerRoomMenuView::HideAnimation() {
    engine::Ref<PlayerRoomMenuView> self(this);
    auto done = [self] {
        if (auto* w = self.Get()) w->OnHidden();
    };
    auto* picture = house.Get(this);
    AnimateAlpha(1.f, 0.01f, nullptr);
    // As when showing, the scale animation reports the end, and a missing picture reports OnHidden
    // at once.
    if (picture)
        AnimateScaleHide(picture->gameObject(), done);
    else
        done();
}

void PlayerRoomMenuView::UpdateRating() {
    const auto profile = PlayerController::Instance()->PlayerInfo();
    if (auto* label = ratingLabel.Get(this)) label->SetText(std::to_string(profile ? profile->Rating() : 0));
}

// Arrow and hinted_ are reset first, so an empty location or one that matches no button leaves the
// arrow hidden and HintedButton null.
void PlayerRoomMenuView::ShowHint() {
    auto* arrow = hintArrow.Get(this);
    if (!arrow) return;
    arrow->SetActive(false);
    hinted_.Reset();
    if (hintedLocation.empty()) return;
    for (const auto& ref : buttons) {
        auto* button = ref.Get(this);
        if (!button || !button->room || button->room->Location != hintedLocation) continue;
        hinted_ = button;
        arrow->SetActive(true);
        arrow->transform()->SetParent(button->transform(), false);
        arrow->transform()->SetLocalPosition({0, ArrowHeight, 0});
        // The arrow moves from height 110 down to 85 in one second and back in the next, over and
        // over.
        engine::TweenEngine::moveLocal(arrow, engine::Vector3{0, ArrowHeight - ArrowBob, 0}, ArrowBobSeconds)
            .setEase(engine::EaseType::easeInOutSine)
            .setLoopPingPong();
        return;
    }
}

void PlayerRoomMenuView::OnDestroyed() {
    QMViewController::OnDestroyed();
    // The bobbing has no end of its own, so it is stopped together with the menu.
    if (auto* arrow = hintArrow.Get(this)) engine::TweenEngine::cancel(arrow);
}

void PlayerRoomMenuStarter::SetupModels(ViewController* window) {
    if (auto* menu = dynamic_cast<PlayerRoomMenuView*>(window))
        menu->hintedLocation = hintedLocation;
    else
        engine::Debug::LogError("Map/PlayerRoomMenu: the window is of another kind");
}

PlayerRoomMenuView* PlayerRoomMenuStarter::Show(const std::string& hintedLocation) {
    // The container is checked before it is asked for the windows manager; a failure at this or a
    // later step ends in the same log line and a null result.
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref =
        windows ? windows->CreateWindow(nullptr, std::make_shared<PlayerRoomMenuStarter>(hintedLocation)) : nullptr;
    auto* menu = ref ? dynamic_cast<PlayerRoomMenuView*>(ref->View()) : nullptr;
    if (!menu) {
        engine::Debug::LogError("Map/PlayerRoomMenu could not be opened");
        return nullptr;
    }
    menu->Show();
    return menu;
}

namespace {
// The variable exists only for its initializer, which installs the hook at program start; its
// value is not read.
[[maybe_unused]] const bool playerRoomMenuViewInstalled = [] {
    MapPlayerRoomSector::openRoomMenu = [](const std::string& hinted) { PlayerRoomMenuStarter::Show(hinted); };
    return true;
}();
}  // namespace

QM_COMPONENT(PlayerRoomMenuView, "PlayerRoomMenuView");

void PlayerRoomMenuView::Describe(engine::Schema<PlayerRoomMenuView>& s) {
    s.Base<QMViewController>()
        .Field("hintArrow", &PlayerRoomMenuView::hintArrow)
        .Field("buttons", &PlayerRoomMenuView::buttons)
        .Field("ratingLabel", &PlayerRoomMenuView::ratingLabel)
        .Field("house", &PlayerRoomMenuView::house)
        .Field("controls", &PlayerRoomMenuView::controls);
}
