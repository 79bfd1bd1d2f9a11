#pragma once
// The autoplay's player for the town's airships: once per flight it taps the flying airship through the touch
// feed, as a player would, and logs "Autoplay: airship paid <n> coins" for the payment. One step per frame.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class Airshiper;
class AirshipController;

class AirshipAutoplay {
public:
    ~AirshipAutoplay();
    // True while a tap is under way: the other players wait.
    bool Tick();
    int Payments() const { return payments_; }

private:
    void Hear(AirshipController* controller);
    engine::Vector2 last_{};
    bool touching_ = false;
    engine::Ref<Airshiper> tapped_;  // the ship of the last tap, until its flight ends
    int waited_ = 0;                 // frames since that tap, to tap again when it missed
    engine::Ref<AirshipController> heard_;
    engine::Connection paid_{};
    int payments_ = 0;
};
