#pragma once
// The autoplay's player for a tutorial message on screen (a play mode's first-use message): it presses the
// message's button through the touch feed, as a player would, and logs "Autoplay: closed the mode message"
// once the message has gone. One step per frame.
#include "AutoplaySupport.h"

class ModeMessageAutoplay {
public:
    // True while a message is being dealt with: the other players wait.
    bool Tick();

private:
    autoplay::WindowCloser closer_{false};
};
