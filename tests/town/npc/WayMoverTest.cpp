// The decoration walker: it never goes back where it came from unless at a dead end, and plays its up, down or
// mirrored side clip by heading.
#include "TownNpcTest.h"

#include "core/text/Randomizer.h"
#include "town/npc/WayMover.h"

namespace {

// The tests check the walker in three parts: the choice of the next point, the walk itself and the
// clip for a heading. The first and last set prevPoint and targetPoint by hand and call
// FindNextPoint or UpdateAnimation directly, so the outcome doesn't hang on the walk. The middle
// one just lets frames run and watches the target change.
class WayMoverTest : public qmtest::TownNpcTest {
protected:
    // A crossing C (0) with arms left (1), right (2), up (3); and a dead end D (4) below the left arm.
    WayMoverTest() { MakeMap({P(0, 0, {1, 2, 3}), P(-10, 0, {0, 4}), P(10, 0, {0}), P(0, 10, {0}), P(-10, -10, {1})}); }
    WayMover* Make(engine::Vector3 at) {
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": "Goose", "components": [{"type": "AtlasSprite", "collection": "Townsfolk",
                "spriteName": "Goose_Right0"}, {"type": "AtlasSpriteAnimator", "defaultClip": "Goose_Right"},
                {"type": "WayMover", "Speed": 600}]})",
            "Goose");
        auto* go = engine::Resources::Instantiate(*tpl);
        // The position is set before the frame, so the goose's first update already runs from
        // there.
        go->transform()->SetPosition(at);
        Frame();
        return go->GetComponent<WayMover>();
    }
    static std::string Clip(WayMover* m) {
        return m->gameObject()->GetComponent<engine::AtlasSpriteAnimator>()->CurrentClip()->name;
    }
    static bool Mirrored(WayMover* m) { return m->gameObject()->GetComponent<engine::AtlasSprite>()->flipX; }
};

TEST_F(WayMoverTest, WithTwoOrMoreNeighboursItNeverGoesBackAndAtADeadEndItTurns) {
    auto* m = Make({0, 0, 1000});
    EXPECT_EQ(m->animationUp, "Goose_Up");
    // The choice is random, so one seed could pass by luck. Coming from 1, only 2 and 3 are
    // allowed, and an even pick among all three neighbours would return to 1 about a third of the
    // time.
    for (int seed = 0; seed < 30; ++seed) {
        Randomizer::InitState(seed);
        m->prevPoint = 1;
        m->targetPoint = 0;
        m->FindNextPoint();
        EXPECT_NE(m->targetPoint, 1) << seed;
        EXPECT_EQ(m->prevPoint, 0);
    }
    // Point 2 has 0 as its only neighbour, so going back is the one move left.
    m->prevPoint = 0;
    m->targetPoint = 2;
    m->FindNextPoint();
    EXPECT_EQ(m->targetPoint, 0) << "the right arm is a dead end";
}

TEST_F(WayMoverTest, ItWalksFromPointToPointAlongLines) {
    // This is the place of point 4; its depth follows the map's default formula, 1000 + (-10) =
    // 990.
    auto* m = Make({-10, -10, 990});
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // The old target is read before the frame, because a new target must be one of that
        // point's neighbours.
        const int from = m->targetPoint;
        Frame();
        if (m->targetPoint != from) {
            const auto& next = Graph()->WayPoints[static_cast<std::size_t>(from)].next;
            ASSERT_NE(std::find(next.begin(), next.end(), m->targetPoint), next.end()) << "along a line";
            seen.insert(m->targetPoint);
        }
    }
    // Without this the loop would also pass for a goose that never moved.
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(WayMoverTest, AtFortyFiveDegreesItPlaysUpOrDownAndTheSideClipIsMirroredTowardTheLeft) {
    // Points 1 and 2 lie at exactly 45 degrees, where the up and down clips must win over the side
    // one. Points 3 and 4 are nearly level, 2 up for 10 across, so they take the side clip.
    MakeMap({P(0, 0, {}), P(10, 10, {}), P(10, -10, {}), P(-10, 2, {}), P(10, 2, {})});
    auto* m = Make({0, 0, 1000});
    struct Case {
        int target;
        const char* clip;
        bool mirrored;
    };
    for (const Case& c : {Case{1, "Goose_Up", false}, Case{2, "Goose_Down", false}, Case{3, "Goose_Right", true},
                          Case{4, "Goose_Right", false}}) {
        // Every case starts from the origin again, so the heading is the target's own position:
        // (-10, 2) points left and is mirrored.
        m->transform()->SetPosition({0, 0, 1000});
        m->targetPoint = c.target;
        m->UpdateAnimation();
        EXPECT_EQ(Clip(m), c.clip) << c.target;
        EXPECT_EQ(Mirrored(m), c.mirrored) << c.target;
    }
}

}  // namespace
