#pragma once
// The autoplay's player for a quest's time-out window: once it is fully shown it presses its close button
// through the touch feed, as a player would, and logs "Autoplay: closed QuestEndWindow" (with the quest's
// name) once the window has gone. One step per frame.
#include <string>

#include "AutoplaySupport.h"

class QuestEndAutoplay {
public:
    // True while a time-out window is being dealt with.
    bool Tick();

private:
    autoplay::WindowCloser closer_{true};
    std::string quest_;
};
