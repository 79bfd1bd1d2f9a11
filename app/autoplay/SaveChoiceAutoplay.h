#pragma once
// The autoplay's player for the save choice window (a cloud save ahead of the device): it presses the select
// button of the server's panel (or, with --keep-device-save, the device's) and then "Yes" in the
// confirmation, through the touch feed, logging "Autoplay: chose the server save" (or "... the device save").
// One step per frame; the other players wait while it is busy.
#include "AutoplaySupport.h"

class SaveChoiceAutoplay {
public:
    explicit SaveChoiceAutoplay(bool keepDeviceSave) : keepDevice_(keepDeviceSave) {}
    // True while the window is on screen.
    bool Tick();

private:
    bool keepDevice_;
    autoplay::Finger finger_;
    int waited_ = 0;  // frames since the last press
    bool said_ = false;
};
