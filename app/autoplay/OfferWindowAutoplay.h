#pragma once
// The autoplay's player for a smart offer's window over the town: once it is fully shown it presses the
// window's close button through the touch feed, as a player would, and logs "Autoplay: closed the offer
// window of <offer>" once the window has gone. The town's other players wait meanwhile. One step per frame.
#include <string>

#include "AutoplaySupport.h"

class OfferWindowAutoplay {
public:
    // True while an offer window is being dealt with.
    bool Tick();

private:
    autoplay::WindowCloser closer_{true};
    std::string offer_;
};
