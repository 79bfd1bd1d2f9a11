// The map's hint arrows: one shown at a time, fades of 0.5 s, the bounce and where a hide leaves the arrow.
#include <gtest/gtest.h>

#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/resources/Resources.h"
#include "support/TestSupport.h"
#include "town/map/MapArrow.h"

namespace {

// The list of arrows is static and outlives a test, so the fixture empties it on teardown. Without
// that, arrows of an earlier test would still be listed when the next one shows or hides its own.
class MapArrowTest : public qmtest::AppTest {
protected:
    ~MapArrowTest() override { MapArrow::arrows.clear(); }
    MapArrow* Make(const std::string& name, engine::Vector3 at) {
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": "Arrow", "components": [{"type": "AtlasSprite", "collection": "TownMap",
                "spriteName": "HintArrow"}, {"type": "MapArrow", "diffPos": [0, 8, 0]}]})",
            name);
        auto* go = engine::Resources::Instantiate(*tpl);
        go->transform()->SetLocalPosition(at);
        // The creation position is read when the arrow wakes; placed afterwards here, it is set again.
        auto* arrow = go->GetComponent<MapArrow>();
        arrow->orgPos = at;
        return arrow;
    }
    static bool Listed(MapArrow* a) {
        for (const auto& r : MapArrow::arrows)
            if (r.Get() == a) return true;
        return false;
    }
    static float Alpha(MapArrow* a) { return a->gameObject()->GetComponent<engine::AtlasSprite>()->color().a; }
    // Quarter seconds keep the tween values exact.
    void Seconds(float s) { Frames(static_cast<int>(s * 4 + 0.5f), 0.25f); }
};

TEST_F(MapArrowTest, ShowingOneFadesTheOtherOutWhichLeavesTheListWhenItsFadeEnds) {
    auto* a = Make("A", {0, 0, 0});
    auto* b = Make("B", {10, 0, 0});
    a->Show(false);
    EXPECT_TRUE(a->IsShowArrow());
    EXPECT_EQ(Alpha(a), 1.f);
    b->Show(true);
    EXPECT_FALSE(a->IsShowArrow()) << "a fading arrow is no longer shown";
    EXPECT_TRUE(Listed(a) && Listed(b));
    // One frame of 0.25 s is half of the 0.5 s fade, so the leaving arrow falls from 1 to 0.5
    // while the arriving one climbs from 0 to 0.5.
    Seconds(0.25f);
    EXPECT_NEAR(Alpha(a), 0.5f, 0.01f);
    EXPECT_NEAR(Alpha(b), 0.5f, 0.01f);
    // This makes 0.75 s in total, past the end of both fades.
    Seconds(0.5f);
    EXPECT_FALSE(Listed(a));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(Listed(b));
    EXPECT_EQ(Alpha(b), 1.f);
}

TEST_F(MapArrowTest, ShowingAFadingArrowAgainStopsItsFade) {
    auto* a = Make("A", {0, 0, 0});
    a->Show(false);
    a->Hide(false);
    Seconds(0.25f);
    // The arrow is shown again at half alpha. The second that follows outlasts what was left of
    // the fade, so a fade still running would have delisted and deactivated the arrow by the
    // checks.
    a->Show(false);
    Seconds(1);
    EXPECT_TRUE(Listed(a));
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(Alpha(a), 1.f);
}

TEST_F(MapArrowTest, AnImmediateHideResetsThePositionAFadeLeavesItWhereTheBounceStopped) {
    auto* a = Make("A", {0, 0, 0});
    a->Show(false);
    Seconds(0.5f);
    EXPECT_NEAR(a->transform()->localPosition().y, 4, 0.01f) << "half way up the 8-unit bounce (in-out sine)";
    a->Hide(true);
    EXPECT_EQ(a->transform()->localPosition().y, 0);
    EXPECT_TRUE(Listed(a)) << "an immediate hide keeps it listed";
    a->Hide(true);  // not shown: nothing

    a->Show(false);
    Seconds(1);
    a->Hide(false);
    Seconds(1);
    // Where the bounce stops depends on how far it ran on during the fade, so the height is stored
    // and the next bounce is measured from it, not from zero.
    const float stopped = a->transform()->localPosition().y;
    EXPECT_GT(stopped, 1.f) << "left where the bounce was when the fade ended";
    a->Show(false);
    Seconds(0.5f);
    EXPECT_NEAR(a->transform()->localPosition().y, stopped + 4, 0.01f) << "the next bounce runs from there";
}

}  // namespace
