/*
 * Checks the play mode in which objects come in pairs that take turns being visible. The fixture
 * switches the mode on, and a test starts a play on a small grid and moves time on with Tick,
 * where one tick is 0.05 s. Animation state, alpha and collider are read together, because whether
 * an object takes taps must follow its fade. The morph addition, fetched after Start, holds the
 * pairs and decides the win.
 */
#include <gtest/gtest.h>

#include "ModesSupport.h"
#include "ho/modes/HOGameMorphAddition.h"
#include "scene/ColliderWorker.h"
#include "scene/InputSink.h"

using namespace modestest;
using Anim = HOVisualObjectMorph::AnimStateType;

namespace {

class MorphMode : public ModesWorld {
protected:
    // The hook goes in before a test calls Start, because the mode names the tools it keeps while
    // the play is starting. The lambda holds this fixture's address, so the destructor clears the
    // static hook.
    MorphMode() {
        sprites = true;
        Mode({SM::HOMorphGame});
        HOGameMorphAddition::hideToolButtons = [this](const std::vector<std::string>& kept) { keptTools = kept; };
    }
    ~MorphMode() override { HOGameMorphAddition::hideToolButtons = nullptr; }
    static HOVisualObjectMorph* Morph(HOVisualObject* v) {
        return v->gameObject()->GetComponent<HOVisualObjectMorph>();
    }
    static bool Tappable(HOVisualObject* v) {
        auto* c = ColliderWorker::GetCollider(v->gameObject());
        return c && c->enabled();
    }
    HOVisualObject* Ordered(std::size_t i) const { return game->HOVisualObjectsWithOrder[i].Get(); }

    std::vector<std::string> keptTools;
};

TEST_F(MorphMode, PairsFollowThePlayOrderAndOnlyTheFirstAnimatesAtFirst) {
    Start(qmtest::GridObjects(6));
    auto* morph = Addition<HOGameMorphAddition>();
    ASSERT_NE(morph, nullptr);
    ASSERT_EQ(morph->morphPairs.size(), 3u);
    // Six objects give the pairs (0,1), (2,3) and (4,5) by index in the play order. Only pair 0
    // may be started yet.
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(morph->morphPairs[p].item1->thisVO.Get(), Ordered(2 * p));
        EXPECT_EQ(morph->morphPairs[p].item2->thisVO.Get(), Ordered(2 * p + 1));
        EXPECT_EQ(morph->morphPairs[p].item1->pairMorph.Get(), morph->morphPairs[p].item2.Get());
        EXPECT_EQ(morph->morphPairs[p].IsStarted(), p == 0);
    }
    EXPECT_EQ(keptTools, (std::vector<std::string>{"Items.HOTools.LightBulb", "Items.HOTools.Beetle"}));
    EXPECT_TRUE(Morph(Ordered(0))->enabled());
    EXPECT_FALSE(Morph(Ordered(2))->enabled());
    EXPECT_EQ(Morph(Ordered(2))->State(), HOVisualObjectMorph::StateType::Start);
    // A later pair starts when one of its objects comes next.
    auto* first = Ordered(0);
    game->OnObjectChangedFromGUI(first->MyHOObject());
    EXPECT_TRUE(morph->morphPairs[1].IsStarted());
    EXPECT_FALSE(morph->morphPairs[2].IsStarted());
}

TEST_F(MorphMode, ShownFiveSecondsFadesOutInOneHiddenFiveFadesInOneWithTheColliderOnFromTheFadeIn) {
    Start(qmtest::GridObjects(4));
    auto* a = Morph(Ordered(0));
    auto* b = Morph(Ordered(1));
    Tick(1);
    EXPECT_EQ(a->animState, Anim::Show);
    EXPECT_FLOAT_EQ(a->Alpha(), 1);
    EXPECT_TRUE(Tappable(Ordered(0)));
    EXPECT_EQ(b->animState, Anim::Hide);
    EXPECT_FLOAT_EQ(b->Alpha(), 0);
    EXPECT_FALSE(Tappable(Ordered(1)));
    // Changes are checked 0.1 s to either side: 98 ticks (4.9 s) is still Show, 102 ticks (5.1 s)
    // is already fading.
    Tick(97);  // 4.9 s
    EXPECT_EQ(a->animState, Anim::Show);
    Tick(4);  // 5.1 s
    EXPECT_EQ(a->animState, Anim::HideAnimation);
    EXPECT_EQ(b->animState, Anim::ShowAnimation);
    EXPECT_TRUE(Tappable(Ordered(1))) << "the fading-in object takes taps from the start of its fade";
    Tick(8);  // 5.5 s
    // Half a second into a one-second fade alpha should be 0.5; the tolerance of 0.06 leaves room
    // for one tick, which is worth 0.05.
    EXPECT_NEAR(a->Alpha(), 0.5f, 0.06f);
    EXPECT_NEAR(b->Alpha(), 0.5f, 0.06f);
    Tick(12);  // 6.1 s
    EXPECT_EQ(a->animState, Anim::Hide);
    EXPECT_FLOAT_EQ(a->Alpha(), 0);
    EXPECT_FALSE(Tappable(Ordered(0)));
    EXPECT_EQ(b->animState, Anim::Show);
    EXPECT_FLOAT_EQ(b->Alpha(), 1);
    Tick(96);  // 10.9 s
    EXPECT_EQ(a->animState, Anim::Hide);
    Tick(4);  // 11.1 s
    EXPECT_EQ(a->animState, Anim::ShowAnimation);
    EXPECT_TRUE(Tappable(Ordered(0)));
    Tick(20);  // 12.1 s
    EXPECT_EQ(a->animState, Anim::Show);
    EXPECT_FLOAT_EQ(a->Alpha(), 1);
}

TEST_F(MorphMode, TakingTheShownObjectHidesItsPartnerAndReportsBothWhenTheFlightEnds) {
    Start(qmtest::GridObjects(4));
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<qmtest::TestFindPanel>();
    game->HOPanelViewController = panel;
    auto* morph = Addition<HOGameMorphAddition>();
    std::vector<HOObject*> ended;
    int starts = 0;
    game->OnObjectStartAction.Add([&](HOObject*) { ++starts; });
    game->OnObjectEndAction.Add([&](HOObject* o) { ended.push_back(o); });
    Tick(110);  // 5.5 s: the partner fades in, half seen
    auto* shown = Ordered(0);
    auto* partner = Ordered(1);
    auto* shownOwner = shown->MyHOObject();
    auto* partnerOwner = partner->MyHOObject();
    EXPECT_FALSE(morph->CheckWin());
    // The tap goes straight to the input sink while both halves are near 0.5 alpha. The taken one
    // must jump to full and its partner to zero at once, with no tick between.
    shown->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(Morph(partner)->Alpha(), 0);
    EXPECT_FALSE(Tappable(partner));
    EXPECT_EQ(Morph(partner)->State(), HOVisualObjectMorph::StateType::Finish);
    EXPECT_FLOAT_EQ(Morph(shown)->Alpha(), 1);
    EXPECT_TRUE(morph->morphPairs[0].IsFinished());
    EXPECT_FALSE(morph->CheckWin()) << "the second pair is left";
    // The flight needs time to end. The end action then comes for the taken object first and for
    // its partner second, though the start action came for the taken one alone.
    Tick(40);
    EXPECT_EQ(ended, (std::vector<HOObject*>{shownOwner, partnerOwner}));
    EXPECT_EQ(starts, 1);
    // Once every pair has one object taken the play is won.
    morph->morphPairs[1].item2->state = HOVisualObjectMorph::StateType::Finish;
    EXPECT_TRUE(morph->CheckWin());
}

}  // namespace
