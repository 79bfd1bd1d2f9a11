#pragma once
// The input manager's global events, declared in the core so that core listeners (the idle watch, the
// start-up scene) hear them without depending on the scene layer that raises them.
#include "platform/base/Event.h"
#include "platform/base/Math.h"

namespace engine {
class GameObject;
}

class InputEvents {
public:
    // The back key went down this frame.
    static inline engine::Event<> OnBackButtonPressed;
    // (finger id, screen position in pixels, the object the finger pressed or none)
    static inline engine::Event<int, engine::Vector2, engine::GameObject*> OnTouchStarted;
    // (finger id, lifted within 2 pixels of the screen edge, position, the object it last hovered or none)
    static inline engine::Event<int, bool, engine::Vector2, engine::GameObject*> OnTouchEnded;
};
