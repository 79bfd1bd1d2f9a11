// The ring on the shipped in-game panel: which pieces it marks, the trails and edge sparks it leaves, and the
// tool's end 1 s after its start while the marks play on. Frames are 0.1 s.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "ho/tools/HOHintManager.h"
#include "minigames/puzzle/PuzzleRingEffect.h"
#include "minigames/puzzle/RingHint.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace {

using namespace puzzletest;
using MiniGames::Puzzle::PuzzleRingEffect;
using MiniGames::Puzzle::RingHint;

class RingHintTest : public PuzzleWorld {
protected:
    void Ring() { puzzle->HintManager()->StartHint(RingHint::Path); }
    bool Running() const { return puzzle->HintManager()->IsProcess(); }
    PuzzleRingEffect* Effect() const { return puzzle->RingEffect(); }
    // Trails hang under the hint button and not under the pieces they fly to, so they are counted
    // there; without a button the list is empty.
    std::vector<engine::TrailRenderer*> Trails() const {
        std::vector<engine::TrailRenderer*> out;
        if (auto* button = Effect()->HintButton()) button->GetComponentsInChildren(out, true);
        return out;
    }
    // Sparks hang on the marked piece itself, so they can be counted for each piece.
    static std::vector<engine::ParticleSystem*> Sparks(PuzzleElement* p) {
        std::vector<engine::ParticleSystem*> out;
        p->gameObject()->GetComponentsInChildren(out, true);
        return out;
    }
    // Where the pieces lie on the board (their depth aside: marked pieces are raised).
    std::vector<engine::Vector2> Positions() const {
        std::vector<engine::Vector2> out;
        for (auto* p : puzzle->Elements()) {
            const auto at = p->transform()->localPosition();
            out.push_back({at.x, at.y});
        }
        return out;
    }
};

TEST_F(RingHintTest, TheWaitingPieceAndTheOneOnItsHomeCellAreMarkedAndNothingMoves) {
    Deal();
    ASSERT_TRUE(Effect());
    ASSERT_TRUE(Effect()->HintButton()) << "the game points the trails at the first tool button";
    EXPECT_EQ(Effect()->HintButton()->name(), RingHint::Path);
    // A piece that is away from home is never its own occupant, so two different pieces get
    // marked.
    auto* waiting = Away().front();
    Tap(waiting);
    ASSERT_TRUE(waiting->IsSelected());
    auto* occupant = At(waiting->TargetTileX(), waiting->TargetTileY());
    // Taken after the tap and before the ring, so that a later difference could come only from the
    // ring.
    const auto before = Positions();

    Ring();
    EXPECT_TRUE(Running());
    EXPECT_NE(waiting->ZPosition(), 0.f) << "raised";
    EXPECT_NE(occupant->ZPosition(), 0.f) << "raised";
    EXPECT_TRUE(waiting->IsSelected()) << "the glow stays";
    // One trail for each marked piece, present as soon as the tool starts; the sparks are looked
    // for 0.3 s later.
    ASSERT_EQ(Trails().size(), 2u);
    Seconds(0.3f);
    for (auto* p : {waiting, occupant}) {
        const auto sparks = Sparks(p);
        ASSERT_EQ(sparks.size(), 4u) << p->name();
        const engine::Vector2 size = p->TileSize();
        struct Edge {
            float x, y, rotation;
        };
        // Top, bottom, right and left, each half a tile from the centre. The spark strip lies flat
        // by default, so the two upright edges need the turn of 90 degrees.
        const Edge edges[] = {{0, size.y / 2, 0}, {0, -size.y / 2, 0}, {size.x / 2, 0, 90}, {-size.x / 2, 0, 90}};
        for (std::size_t i = 0; i < 4; ++i) {
            auto* t = sparks[i]->transform();
            EXPECT_EQ(t->localPosition(), (engine::Vector3{edges[i].x, edges[i].y, -20})) << i;
            EXPECT_EQ(t->localEulerAngles().z, edges[i].rotation) << i;
            // The length follows the tile's width on all four edges, the upright ones included: a
            // tile 100 wide gives 100 * 384 * 0.00486 = 186.624.
            EXPECT_FLOAT_EQ(t->localScale().x, size.x * 384 * 0.00486f) << i;
            EXPECT_EQ(t->localScale().y, 384.f) << i;
            EXPECT_EQ(sparks[i]->gameObject()->layer(), p->gameObject()->layer()) << i;
        }
    }
    // 0.3 + 0.6 = 0.9 s since the start, just short of the tool's end.
    Seconds(0.6f);
    EXPECT_TRUE(Running()) << "0.9 s in";
    Seconds(0.1f);
    EXPECT_FALSE(Running()) << "the tool ends after 1 s";
    EXPECT_EQ(Positions(), before) << "the ring moves nothing";
    EXPECT_EQ(Trails().size(), 2u) << "the trails play on";
    // Now 3.4 s since the start: past the sparks' 3 s and still within the trails' 4 s. The wait
    // after it reaches 4.1 s and passes both.
    Seconds(2.4f);
    EXPECT_TRUE(Sparks(waiting).empty()) << "sparks live 3 s";
    EXPECT_EQ(Trails().size(), 2u);
    Seconds(0.7f);
    EXPECT_TRUE(Trails().empty()) << "trails live 4 s";
}

TEST_F(RingHintTest, ATrailFliesToThePieceThenWidensAndFades) {
    Deal();
    auto* waiting = Away().front();
    Tap(waiting);
    Ring();
    auto* trail = Trails().front();
    // This reference turns empty when the trail is destroyed, so it can be asked at the end, when
    // the plain pointer must no longer be used.
    engine::Ref<engine::TrailRenderer> ref(trail);
    auto material = trail->material();
    Seconds(0.5f);
    // The trail belongs to the panel and the piece to the scene, so the piece's position is
    // converted before the two are compared.
    const engine::Vector3 to = PuzzleRingEffect::SceneToUIPosition(waiting->transform()->position());
    EXPECT_NEAR(trail->transform()->position().x, to.x, 1e-3);
    EXPECT_NEAR(trail->transform()->position().y, to.y, 1e-3);
    EXPECT_NEAR(trail->widthMultiplier, 0.1f, 1e-3) << "widening starts at 0.5 s";
    // Easing in by the square, a quarter of the time does 2 * 0.25 * 0.25 = 0.125 of the fade,
    // which leaves 0.875.
    EXPECT_NEAR(material->GetColor("_TintColor").a, 0.875f, 1e-3) << "a quarter into the fade, eased";
    EXPECT_FLOAT_EQ(material->GetColor("_TintColor").r, 0.5f);
    // Brings the time to 1.3 s. The widening has 0.7 of its 1.5 s left, so it is 1 - 2 * 0.467 *
    // 0.467 = 0.564 done and the width is near 0.1 + 0.5 * 0.564 = 0.382.
    Seconds(0.8f);
    EXPECT_NEAR(material->GetColor("_TintColor").a, 0.f, 1e-3) << "faded by 1.25 s";
    // 1.3 s: 0.8 s into the 1.5 s widening, eased in and out.
    EXPECT_NEAR(trail->widthMultiplier, 0.1f + 0.5f * (1 - 2 * (0.7f / 1.5f) * (0.7f / 1.5f)), 1e-3);
    // At 2 s the widening that began at 0.5 s has run its full 1.5 s, so the width rests at 0.1 +
    // 0.5 = 0.6.
    Seconds(0.7f);
    EXPECT_NEAR(ref->widthMultiplier, 0.6f, 1e-3);
    std::weak_ptr<engine::Material> own = material;
    // Gives up the test's own share of the material. While it was held, the material would outlive
    // the trail and the last check could not pass.
    material.reset();
    Seconds(2.1f);
    EXPECT_FALSE(ref) << "gone after 4 s";
    EXPECT_TRUE(own.expired()) << "with its material";
}

TEST_F(RingHintTest, WithoutAWaitingPieceARandomIdleOneIsMarkedAndWithNoneNothingIs) {
    Deal();
    Ring();
    int raised = 0;
    // Nothing has been tapped since the deal, so a depth other than 0 can come only from the ring.
    for (auto* p : puzzle->Elements()) raised += p->ZPosition() != 0;
    EXPECT_EQ(raised, 2) << "an idle piece and the one on its home cell";
    EXPECT_EQ(Trails().size(), 2u);
    Seconds(1.f);
    ASSERT_FALSE(Running());
    // Brings the time to 4.2 s, past the trails' 4 s. Old trails left under the button would spoil
    // the check for none below.
    Seconds(3.2f);

    // Puts the pieces in a state that the ring does not choose from, without starting a real move.
    for (auto* p : puzzle->Elements()) p->SetState(State::MoveToTile);
    Ring();
    EXPECT_TRUE(Trails().empty()) << "no idle piece: nothing is marked";
    Seconds(1.f);
    EXPECT_FALSE(Running()) << "and the tool still ends after 1 s";
    for (auto* p : puzzle->Elements()) p->SetState(State::Idle);
}

TEST_F(RingHintTest, MissingTemplatesAreLoggedOnceAndTheToolStillEnds) {
    Deal();
    // Replaced after the deal and before the first ring, so both plays look for templates that do
    // not exist.
    Effect()->TrailTemplate = "MiniGames/Puzzle/NoSuchTrail";
    Effect()->EdgeParticlesTemplate = "MiniGames/Puzzle/NoSuchSparks";
    for (int play = 0; play < 2; ++play) {
        Ring();
        Seconds(1.f);
        EXPECT_FALSE(Running()) << play;
    }
    // Two plays, one message: the missing template is remembered, so that repeated use of the tool
    // does not flood the log.
    EXPECT_EQ(log_.Count("no trail template \"MiniGames/Puzzle/NoSuchTrail\""), 1);
    EXPECT_EQ(log_.Count("no edge particle template \"MiniGames/Puzzle/NoSuchSparks\""), 1);
    log_.Clear();
}

}  // namespace
