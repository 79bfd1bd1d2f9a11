#pragma once
// The autoplay's player for the chest event's window over the town (a won play's acorns open it): once it
// is fully shown it presses the window's close button through the touch feed, as a player would, and logs
// "Autoplay: closed the chest event window" once the window has gone. The town's other players, and a
// script counting from the play's end, wait meanwhile. One step per frame. Kept in its header: a new source
// here would reshuffle the host's unity batches.
#include "AutoplaySupport.h"
#include "HOAutoplay.h"
#include "goals/chest/SquirrelViewController.h"
#include "platform/base/Log.h"

class ChestWindowAutoplay {
public:
    // True while the event window is being dealt with.
    bool Tick() {
        auto* window = HOAutoplay::InTown() ? autoplay::OnScreenWindow<SquirrelViewController>() : nullptr;
        const bool busy = closer_.Tick(window, window ? window->closeButton.Get(window) : nullptr);
        if (closer_.Closed()) engine::Debug::Log("Autoplay: closed the chest event window");
        return busy;
    }

private:
    autoplay::WindowCloser closer_{true};
};
