#pragma once
// The autoplay's player for tutorial hints: while a step's arrow window is shown it taps the open area over
// the step's target through the touch feed, as a player would, and logs "Autoplay: tutorial <stage>" once per
// window; a message of the step shown over the screen is closed through its button first. One step per frame.
#include <string>

#include "AutoplaySupport.h"
#include "platform/base/Math.h"

class TutorialAutoplay {
public:
    // True while a tap is under way: the other players wait.
    bool Tick();

private:
    engine::Vector2 last_{};
    bool touching_ = false;
    std::string tapped_;       // the stage whose window was tapped last
    std::string met_;          // the stage whose window is shown, logged once
    int waited_ = 0;           // frames since that tap, to tap again when it missed
    autoplay::Finger finger_;  // on the message's button
};
