// The guild window's help overlay: one cell per tap, each animated for a second, the window back at the end.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "tutorial/hints/GuildsTutorial.h"

namespace {

// Builds a help overlay by hand with three cells and a one-second swelling animation they share,
// then drives it with Show, OnScreenClick and simulated frames. The constructor wires the overlay
// to the window, the animator, the cells and the scale constraints through which the icons copy
// the pulse. One test follows the icons' scale through time, the other follows which objects are
// active and the stage number. Frames are a quarter second long, so the expected scales come out
// exact.
class GuildsTutorialTest : public qmtest::AppTest {
protected:
    GuildsTutorialTest() {
        window = engine::GameObject::Create("GuildContent");  // stands in for the guild window's content
        auto* root = engine::GameObject::Create("GuildHelp");
        overlay = root->AddComponent<GuildsTutorial>();
        overlay->guildsWindow.Set(window);
        // The pulse swells from 1 to 2 over the cell's second; each cell's icon follows it.
        auto* pulse = engine::GameObject::Create("Pulse");
        pulse->transform()->SetParent(root->transform());
        animator = pulse->AddComponent<engine::ClipAnimator>();
        engine::AnimationClip swell;
        swell.name = "Swell";
        swell.animatePosition = false;
        swell.animateScale = true;
        // The keys are a second apart and run from scale 1 to scale 2, so the scale reads as 1
        // plus the seconds played: 0.5 s gives 1.5.
        swell.keys = {{0, {}, {1, 1, 1}}, {1, {}, {2, 2, 2}}};
        animator->clips = {swell};
        overlay->animator.Set(animator);
        for (int i = 0; i < 3; ++i) {
            auto* cell = engine::GameObject::Create("Cell" + std::to_string(i));
            cell->transform()->SetParent(root->transform());
            cells.push_back(cell->AddComponent<GuildsTutorialCell>());
            overlay->guildsTutorialCells.emplace_back().Set(cells.back());
            auto* icon = engine::GameObject::Create("Icon");
            icon->transform()->SetParent(cell->transform());
            auto* c = icon->AddComponent<engine::ScaleConstraint>();
            c->SetSource(pulse->transform());
            // The cell has to know its icon's constraint, since the tests expect one cell's icon
            // to follow the pulse while the next one stays at scale 1.
            cells.back()->constraints.emplace_back().Set(c);
            icons.push_back(icon->transform());
        }
        // Hidden last, once everything is wired, so that Show is what brings the overlay up.
        root->SetActive(false);
    }
    bool Shown(int i) { return cells[i]->gameObject()->activeSelf(); }

    engine::GameObject* window = nullptr;
    GuildsTutorial* overlay = nullptr;
    engine::ClipAnimator* animator = nullptr;
    std::vector<GuildsTutorialCell*> cells;
    std::vector<engine::Transform*> icons;
};

TEST_F(GuildsTutorialTest, ACellsIconSwellsWithTheAnimationWhileItPlaysAndIsBackAtScaleOneAfter) {
    overlay->Show();
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsPlaying()) << "played from its default state";
    // 3 x 0.25 s is 0.75 s into the swell, hence the scale 1.75.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(icons[0]->localScale().x, 1.75f);
    EXPECT_FLOAT_EQ(icons[1]->localScale().x, 1.f) << "the next cell waits";
    Frames(2, 0.25f);  // the second is over
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(icons[0]->localScale().x, 1.f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(icons[0]->localScale().x, 1.f) << "its constraint is off";
    overlay->OnScreenClick();
    EXPECT_TRUE(animator->enabled());
    // Half a second after the tap the scale is 1.5, which holds only if the clip restarted from
    // its first key.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(icons[1]->localScale().x, 1.5f) << "the animation starts again for the next cell";
}

TEST_F(GuildsTutorialTest, TheThirdTapBringsTheWindowBackWhetherTapsComeDuringOrAfterTheAnimations) {
    // Both passes use the same overlay, so the second one also checks that Show starts again from
    // the first cell after a finished run.
    for (const bool waitForAnimations : {false, true}) {
        overlay->Show();
        EXPECT_FALSE(window->activeSelf()) << waitForAnimations;
        EXPECT_TRUE(overlay->gameObject()->activeSelf());
        EXPECT_TRUE(Shown(0));
        EXPECT_FALSE(Shown(1));
        EXPECT_TRUE(overlay->InAnimation());
        // Taps 1 and 2 open cells 1 and 2. With three cells there is none left for tap 3, which
        // ends the overlay instead.
        for (int tap = 1; tap <= 3; ++tap) {
            if (waitForAnimations) {
                Frames(5, 0.25f);
                EXPECT_FALSE(overlay->InAnimation()) << "a cell animates for a second";
            }
            overlay->OnScreenClick();
            if (tap < 3) {
                EXPECT_TRUE(Shown(tap)) << waitForAnimations << " tap " << tap;
                EXPECT_TRUE(overlay->InAnimation()) << "a tap during an animation starts the next cell at once";
                EXPECT_EQ(overlay->Stage(), tap);
            }
        }
        EXPECT_TRUE(window->activeSelf()) << waitForAnimations;
        EXPECT_FALSE(overlay->gameObject()->activeSelf());
        // Two seconds is longer than a cell's animation, so a leftover end callback would have run
        // by now and could have moved the stage on from 3.
        Frames(8, 0.25f);  // no pending end of animation is left to run
        EXPECT_EQ(overlay->Stage(), 3);
    }
}

}  // namespace
