/*
 * Injects touches, keys and mouse events and checks what the input state reports frame by frame.
 * Injected events wait in order, and a frame takes at most one for each finger or one for the
 * mouse buttons, so a press and release injected together are still seen in separate frames. The
 * mouse tests turn off the static setting that lets touches drive the mouse, and turn it on again
 * at the end.
 */
#include <gtest/gtest.h>

#include "platform/engine/scenes/Input.h"
#include "support/TestSupport.h"

using engine::Input;
using engine::TouchPhase;

namespace {

class InputFeed : public qmtest::AppTest {};

TEST_F(InputFeed, OneEventPerFingerAndFrameThenStationaryThenGone) {
    Input::InjectTouch(0, {10, 20}, TouchPhase::Began);
    Input::InjectTouch(0, {30, 20}, TouchPhase::Moved);
    Input::InjectTouch(0, {30, 25}, TouchPhase::Ended);
    Input::InjectTouch(1, {100, 100}, TouchPhase::Began);
    EXPECT_EQ(Input::touchCount(), 0) << "nothing before the next frame";
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "touch 0 drives the mouse";
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the finger's previous position: (30, 20) - (10, 20) = (20, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vector2{20, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    // An ended touch is reported for one frame and then removed. Finger 1 moves down to index 0,
    // so an index must not be taken for a finger id.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputFeed, KeysLastOneFrameAndStrayLiftsAreIgnored) {
    Input::InjectKeyDown(engine::KeyCode::Escape);
    // Finger 4 never began, so its lift must not create a touch.
    Input::InjectTouch(4, {1, 1}, TouchPhase::Ended);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
}

TEST_F(InputFeed, MouseAloneWhenTouchesDoNotSimulateIt) {
    Input::simulateMouseWithTouches = false;
    Input::InjectTouch(0, {10, 10}, TouchPhase::Began);
    Input::InjectMouse({300, 200}, true);
    Frames(1);
    // The touch at (10, 10) was injected as well, yet position and button follow the mouse event.
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{300, 200, 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::InjectMouse({300, 200}, false);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::simulateMouseWithTouches = true;
}

TEST_F(InputFeed, MouseButtonsLandOneEventPerFrameInOrder) {
    Input::simulateMouseWithTouches = false;
    Input::InjectMouseButton(1, {40, 50}, true);
    Input::InjectMouseButton(1, {45, 50}, false);
    Input::InjectMouseButton(2, {1, 1}, true);  // a middle button is not fed
    Input::InjectMouseButton(0, {60, 70}, true);
    // Frame one takes the right press, frame two its release and frame three the left press. The
    // middle button's event uses up no frame.
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{40, 50, 0}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1)) << "the release waits for the next frame";
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{45, 50, 0}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the left button's press came after the right's release";
    EXPECT_FALSE(Input::GetMouseButton(2));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::simulateMouseWithTouches = true;
}

}  // namespace
