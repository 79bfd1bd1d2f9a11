#pragma once
// The autoplay's player for the daily bonus calendar the start-up opens: it taps each missed (Ads) day and
// waits for its video, then presses the reward button, logs "Autoplay: daily bonus, collected <n> days" and
// closes the received-items window, with which the calendar leaves. The town's other players wait meanwhile.
// One step per frame, through the touch feed.
#include "AutoplaySupport.h"

class DailyBonusAutoplay {
public:
    // True while a calendar is being dealt with.
    bool Tick();

private:
    autoplay::Finger finger_;
    autoplay::WindowCloser closer_{true};
    int waited_ = 0;          // frames since the last press
    bool pressed_ = false;    // the reward button was pressed
    bool collected_ = false;  // and the days were collected
};
