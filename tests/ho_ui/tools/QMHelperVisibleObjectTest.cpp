/*
 * Checks when an object counts as visible: one object is moved from point to point and must be
 * reported only inside its camera's rectangle and above the bottom margin, and a null object is
 * not visible.
 */
#include <gtest/gtest.h>

#include "ToolsSupport.h"
#include "core/text/QMHelper.h"

namespace {

class QMHelperVisibleObjectTest : public toolstest::ToolsWorld {};

}  // namespace

TEST_F(QMHelperVisibleObjectTest, InsideItsCamerasRectangleAndAboveTheBottomMargin) {
    // The camera at the origin sees y from -384 to 384: the bottom 110 pixels start 274 below the centre.
    Play({{100, 100}, {100, 300}, {900, 100}, {100, 1000}});
    struct Case {
        const char* name;
        toolstest::Vector2 at;
        bool visible;
    };
    // The two margin cases lie on either side of -384 + 110 = -274: -300 is hidden, -270 is seen.
    for (const Case& c : {Case{"on screen", {100, 100}, true}, Case{"in the bottom margin", {100, -300}, false},
                          Case{"just above it", {100, -270}, true}, Case{"right of the screen", {900, 100}, false},
                          Case{"above the screen", {100, 1000}, false}}) {
        auto* v = Visual(0);
        v->transform()->SetPosition({c.at.x, c.at.y, OrgZ});
        EXPECT_EQ(QMHelper::IsObjectEnteredInVisibleArea(v), c.visible) << c.name;
    }
    EXPECT_FALSE(QMHelper::IsObjectEnteredInVisibleArea(nullptr));
}
