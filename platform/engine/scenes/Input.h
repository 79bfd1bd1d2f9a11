#pragma once
// The touch, mouse and key feed, sampled once at the start of every frame. Whatever produces input (the
// desktop window, a host script, a test) injects it for the next frame; scripts read that frame's sample.
//
//     engine::Input::InjectTouch(0, {512, 384}, engine::TouchPhase::Began);   // lands next frame
//     app.Step();
//     engine::Input::touchCount();                                          // 1, phase Began
//     app.Step();                                                           // Stationary: no event came
//     engine::Input::InjectTouch(0, {520, 384}, engine::TouchPhase::Ended);
//
// A finger gets one injected event per frame, in injection order; events beyond the first wait for later
// frames, so a tap injected at once still lands and lifts in two frames. A finger without an event is
// Stationary; an ended or cancelled finger shows that phase for one frame and is then gone. Positions are
// screen pixels from the lower-left corner.
#include <vector>

#include "platform/base/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the finger's previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game listens to; Escape is the platform's back key.
enum class KeyCode { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32 };

class Input {
public:
    // ---- feed: takes effect at the start of the next frame
    static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
    // The desktop pointer: its position and whether the left button is held.
    static void InjectMouse(Vector2 position, bool leftButton);
    // A press (down) or release of a mouse button (0 left, 1 right) at a screen point. Like a finger's events,
    // one lands per frame, in injection order, so a press and its release injected at once take two frames.
    static void InjectMouseButton(int button, Vector2 position, bool down);
    static void InjectKeyDown(KeyCode key);

    // ---- the current frame's sample
    static int touchCount();
    // Touches in the order their fingers first landed.
    static const std::vector<Touch>& touches();
    static const Touch& GetTouch(int index);
    // While on, touch 0 also moves the mouse and holds its left button (the engine's default).
    static bool simulateMouseWithTouches;
    static Vector3 mousePosition();
    // Buttons 0 (left) and 1 (right); other buttons are never down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool anyKeyDown();

    // Takes the next frame's sample (the frame loop calls it first thing in each frame).
    static void BeginFrame();
    // Forgets all touches, keys and queued input (tests, a new application).
    static void Reset();
};

}  // namespace engine
