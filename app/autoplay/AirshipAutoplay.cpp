/*
 * Taps the flying airship through a two-frame touch: one Tick presses at the ship's screen point
 * and the next lifts at that same point. The ship tapped last and a frame counter space out the
 * taps within one flight. The controller's payment event only counts and logs, so a payment does
 * not steer the taps.
 */
#include "app/autoplay/AirshipAutoplay.h"

#include <string>

#include "app/autoplay/AutoplaySupport.h"
#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Input.h"
#include "platform/ui/input/UICamera.h"
#include "scene/InputManager.h"
#include "town/airships/AirshipController.h"
#include "town/airships/Airshiper.h"

namespace {
constexpr int kRetryFrames = 30;  // half a second before a missed tap is tried again
}

AirshipAutoplay::~AirshipAutoplay() { Hear(nullptr); }

void AirshipAutoplay::Hear(AirshipController* controller) {
    // The callback captures this, so the old connection goes before a new one is made; the
    // destructor passes null to drop it for good.
    if (auto* old = heard_.Get()) old->OnPaid.Remove(paid_);
    paid_ = {};
    heard_ = engine::Ref<AirshipController>(controller);
    if (!controller) return;
    paid_ = controller->OnPaid.Add([this](int coins) {
        ++payments_;
        engine::Debug::Log("Autoplay: airship paid " + std::to_string(coins) + " coins");
    });
}

bool AirshipAutoplay::Tick() {
    // The lift comes before every other check, so a press still ends when the town or the ship has
    // gone in between.
    if (touching_) {
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        touching_ = false;
        return true;
    }
    if (!autoplay::InTown() || autoplay::ChooseAvatarWhenAsked()) return false;
    auto* controller = AirshipController::Current();
    if (!controller) return false;
    if (heard_.Get() != controller) Hear(controller);
    auto* ship = controller->CurrentShip();
    if (!ship || ship->State() != Airshiper::FlightState::Flying) {
        // Forgetting the ship here lets the same object be tapped without a wait on its next
        // flight.
        tapped_ = {};
        return false;
    }
    // A press on tick 0 is lifted on tick 1; ticks 2 to 30 count 1 to 29 and wait, and tick 31 may
    // press again.
    if (tapped_.Get() == ship && ++waited_ < kRetryFrames) return false;
    auto* cam = engine::Camera::main();
    auto* body = ship->Ship();
    if (!cam || !body) return false;
    const auto p = cam->WorldToScreenPoint(body->transform()->position());
    const engine::Vector2 at{p.x, p.y};
    // Only where the finger lands on the ship itself: never on the interface over it or on anything before it.
    auto* input = InstancesManager::InputManager();
    auto* hit = input ? input->SimulateTouch(at) : nullptr;
    const bool onShip = hit && (hit == body || hit->transform()->IsChildOf(body->transform()));
    if (engine::ui::UICamera::RaycastAll(at) || !onShip) return false;
    last_ = at;
    tapped_ = engine::Ref<Airshiper>(ship);
    waited_ = 0;
    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
    touching_ = true;
    return true;
}
