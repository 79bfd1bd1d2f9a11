#pragma once
// The input manager's events (raised by the scene subsystem's InputManager, which derives from this), declared
// here so that the lower subsystems can listen to them.
#include "platform/base/Event.h"

class InputEvents {
public:
    static inline engine::Event<> OnBackButtonPressed;
    // A finger went down on the screen / was lifted.
    static inline engine::Event<> OnTouchStarted;
    static inline engine::Event<> OnTouchEnded;
};
