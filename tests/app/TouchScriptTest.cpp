/*
 * Writes small JSON scripts to disk, loads them and checks what became of their mouse entries. One
 * test follows good entries into the engine's static input state, feeding once and then stepping
 * frames; the other stops at the parsed entries and the log. Both need the fixture's loader to run
 * before entries are read or fed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/TouchScript.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

using engine::Input;

class TouchScriptMouse : public qmtest::AppTest {
protected:
    bool Load(const std::string& json) {
        const std::string path = data_ / "script.json";
        EXPECT_TRUE(engine::files::WriteAtomic(path, json));
        return script.Load(path);
    }
    TouchScript script;
};

// Mouse entries sit beside touches: a right press and release land on the mouse's right button, frame by frame.
TEST_F(TouchScriptMouse, RightPressAndReleaseReachTheMouseFeed) {
    ASSERT_TRUE(Load(R"([{"time": 0, "mouse": "down", "button": "right", "x": 700, "y": 400},
                         {"time": 0, "mouse": "up", "button": "right", "x": 710, "y": 400},
                         {"time": 0, "touch": "began", "x": 5, "y": 5}])"));
    ASSERT_EQ(script.Entries().size(), 3u);
    // Keeps the touch at 5, 5 from also acting as the mouse, whose position is checked as 700,
    // 400.
    Input::simulateMouseWithTouches = false;
    // A single feed at time 0 covers all three entries, yet press and release are seen one frame
    // apart, so neither hides the other.
    script.Feed(0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{700, 400, 0}));
    EXPECT_EQ(Input::touchCount(), 1) << "the touch lands beside the mouse";
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::mousePosition(), (engine::Vector3{710, 400, 0}));
    // The flag is static and outlives the test. The checks above are EXPECTs, so a failed one
    // still reaches this reset.
    Input::simulateMouseWithTouches = true;
}

// Every bad mouse entry is named with its number and skipped; the good ones around it stay, the left button
// being the default.
TEST_F(TouchScriptMouse, BadMouseEntriesAreLoggedAndSkipped) {
    ASSERT_TRUE(Load(R"([{"time": 1, "mouse": "click", "x": 1, "y": 1},
                         {"time": 1, "mouse": "down", "button": "middle", "x": 1, "y": 1},
                         {"time": 1, "mouse": "down", "button": 1, "x": 1, "y": 1},
                         {"time": 1, "mouse": "down", "button": "right", "x": "a", "y": 1},
                         {"time": 1, "mouse": "up", "button": "right"},
                         {"time": 1, "mouse": true, "x": 1, "y": 1},
                         {"time": 2, "mouse": "down", "x": 3, "y": 4},
                         {"time": 3, "mouse": "up", "button": "right", "x": 3, "y": 4}])"));
    // Numbers count from 1 in script order, so the good entries are 7 and 8.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(log_.Contains("entry " + std::to_string(i) + ": ")) << i;
    EXPECT_FALSE(log_.Contains("entry 7")) << "good entries after bad ones are taken";
    ASSERT_EQ(script.Entries().size(), 2u);
    const auto& left = script.Entries()[0];
    EXPECT_TRUE(left.isMouse && left.down && left.button == 0);
    const auto& right = script.Entries()[1];
    EXPECT_TRUE(right.isMouse && !right.down && right.button == 1);
}

}  // namespace
