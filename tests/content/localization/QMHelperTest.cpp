// Remaining-time texts with days, and the visible-area test of found objects.
#include <gtest/gtest.h>

#include "content/localization/LocalizationTestSupport.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "platform/engine/objects/Camera.h"

namespace {
// Checks two helpers of QMHelper: the text for a remaining time longer than a day, and the test
// whether a point lies in the visible part of the screen. This fake has just the two methods the
// time helper calls, and answers "hh:mm" only when asked for both hours and minutes, so a test can
// see when the helper hands over to the timer. The day texts also need a manager with unit
// strings, which must be shipped before it is made. The point tests run first on plain numbers and
// then through a real camera.
struct FakeTimer {
    std::int64_t remaining = 0;
    std::int64_t RemainingTimeMs() const { return remaining; }
    std::string GetRemainingTimeString(bool hours, bool minutes) const { return hours && minutes ? "hh:mm" : "?"; }
};

class RemainingDays : public loctest::LocalizationTest {};
}  // namespace

TEST_F(RemainingDays, MoreThanExactlyOneDayShowsDaysAndHours) {
    Ship("English", "Strings", R"(<string id="ID_Text_Day" text="d" /><string id="ID_Text_Hour" text="h" />)");
    MakeManager();
    struct Case {
        std::int64_t ms;
        const char* expected;
    };
    // The switch comes strictly above 86,400,000 ms. The fifth case is 194,340,000 ms, or 2 days,
    // 5 hours and 59 minutes, and shows "2d 5h": minutes are cut off, not rounded.
    for (const Case& c : {Case{86'400'000, "hh:mm"}, Case{86'400'001, "1d 0h"}, Case{0, "hh:mm"},
                          Case{-5, "hh:mm"}, Case{2 * 86'400'000LL + 5 * 3'600'000LL + 59 * 60'000LL, "2d 5h"},
                          Case{86'400'000LL * 400 + 23 * 3'600'000LL, "400d 23h"}})
        EXPECT_EQ(QMHelper::GetRemainigTimeStringDays(FakeTimer{c.ms}), c.expected) << c.ms;
}

TEST_F(RemainingDays, ATimerOfExactlyOneDayKeepsItsOwnText) {
    Ship("English", "Strings", R"(<string id="ID_Text_Day" text="d" /><string id="ID_Text_Hour" text="h" />)");
    MakeManager();
    auto oneDay = std::make_shared<Timer>("oneDay", std::int64_t{86'400'000});
    EXPECT_EQ(QMHelper::GetRemainigTimeStringDays(*oneDay), oneDay->GetRemainingTimeString(true, true));
    // One millisecond over a day is the smallest value that shows days, so this relies on no time
    // passing between making the timer and reading it.
    auto more = std::make_shared<Timer>("more", std::int64_t{86'400'001});
    EXPECT_EQ(QMHelper::GetRemainigTimeStringDays(*more), "1d 0h");
}

TEST_F(RemainingDays, MissingUnitTextsShowMarkedIdsWithAWarning) {
    Ship("English", "Strings", R"(<string id="ID_Text_Other" text="x" />)");
    MakeManager();
    // 90,000,000 ms is 25 hours, hence 1 day and 1 hour. The numbers still appear when the unit
    // texts are missing, with each id between hash signs.
    EXPECT_EQ(QMHelper::GetRemainigTimeStringDays(90'000'000, "t"), "1#ID_Text_Day# 1#ID_Text_Hour#");
    EXPECT_TRUE(log_.Contains("This id: ID_Text_Day is not existed!"));
}

TEST(VisibleArea, ThePointMustBeAboveTheBottomMarginAndInsideTheCamera) {
    const engine::Rect full(0, 0, 1920, 1080);
    struct Case {
        engine::Vector2 p;
        engine::Rect cam;
        bool visible;
    };
    // The bottom margin is 110 pixels: 109.9 is hidden and 110 is visible. The camera's left edge
    // counts as inside, its right and top edges do not. In the last case the camera covers only
    // the right half, so x = 100 is outside it.
    const Case cases[] = {
        {{960, 540}, full, true},
        {{960, 50}, full, false},   // seen by the camera, hidden by the bottom GUI
        {{960, 109.9f}, full, false},
        {{960, 110}, full, true},
        {{0, 500}, full, true},
        {{1920, 500}, full, false},
        {{960, 1079}, full, true},
        {{960, 1080}, full, false},
        {{100, 500}, engine::Rect(960, 0, 960, 1080), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QMHelper::IsScreenPointInVisibleArea(c.p, c.cam, 1920, 1080), c.visible) << c.p.x << "," << c.p.y;
}

class VisibleAreaCamera : public qmtest::AppTest {};

TEST_F(VisibleAreaCamera, AWorldPointIsTestedWhereTheCameraShowsIt) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    // An orthographic size of 5 means 10 units over the full height, so 1080 pixels give 108 per
    // unit. The height is asserted because the cases below depend on it: y = -4.5 is half a unit,
    // or 54 pixels, above the bottom edge.
    ASSERT_EQ(app().device().screenHeight, 1080);
    EXPECT_TRUE(QMHelper::IsWorldPointInVisibleArea(cam, {0, 0, 0}));
    EXPECT_FALSE(QMHelper::IsWorldPointInVisibleArea(cam, {0, -4.5f, 0}));  // 54 px above the bottom
    EXPECT_FALSE(QMHelper::IsWorldPointInVisibleArea(cam, {20, 0, 0}));     // off screen
    // A missing camera counts as not visible and must not crash.
    EXPECT_FALSE(QMHelper::IsWorldPointInVisibleArea(nullptr, {0, 0, 0}));
}
