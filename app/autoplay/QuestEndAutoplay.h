#pragma once
// The autoplay's player for a quest's time-out window: once it is fully shown it presses its close button
// through the touch feed, as a player would, and logs "Autoplay: closed QuestEndWindow" (with the quest's
// name) once the window has gone. One step per frame.
#include <string>

#include "platform/base/Math.h"

class QuestEndAutoplay {
public:
    // True while a time-out window is being dealt with.
    bool Tick();

private:
    engine::Vector2 last_{};
    bool touching_ = false;
    bool pressed_ = false;
    int waited_ = 0;  // frames since the press, to close it directly when the press missed
    std::string quest_;
};
