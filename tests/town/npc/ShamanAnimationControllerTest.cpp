// The craft building's character follows the crafting state through the town's crafting hook.
#include <gtest/gtest.h>

#include "content/skeleton/UISkeletonWidget.h"
#include "support/TestSupport.h"
#include "town/npc/CraftingHooks.h"
#include "town/npc/ShamanAnimationController.h"

namespace {

// Each test puts a skeleton widget and the controller on one object, raises the crafting events
// and reads what plays on track 0. The hooks are static and outlive a test, so the destructor
// clears isAnyCrafting. A test that needs a craft already running sets that hook before Make,
// whose single frame lets the controller start.
class ShamanAnimationControllerTest : public qmtest::AppTest {
protected:
    ~ShamanAnimationControllerTest() override { CraftingHooks::isAnyCrafting = nullptr; }
    ShamanAnimationController* Make() {
        auto* go = engine::GameObject::Create("Shaman");
        widget_ = go->AddComponent<UISkeletonWidget>();
        widget_->skeletonDataAsset = SkeletonDataAsset::Load("Skeletons/Shaman");
        EXPECT_TRUE(widget_->skeletonDataAsset);
        auto* shaman = go->AddComponent<ShamanAnimationController>();
        Frames(1);
        return shaman;
    }
    std::string Track() {
        auto* entry = widget_->AnimationState()->GetCurrent(0);
        // The loop flag is part of the text, so a right clip played the wrong way fails too; an
        // empty track gives "".
        return entry ? entry->AnimationName() + (entry->loop ? " looping" : " once") : "";
    }
    UISkeletonWidget* widget_ = nullptr;
};

TEST_F(ShamanAnimationControllerTest, WithoutCraftingItIdlesAndFollowsTheCraftEvents) {
    Make();
    EXPECT_EQ(Track(), "idle looping");
    CraftingHooks::OnCraftStarted.Raise();
    EXPECT_EQ(Track(), "craftbeginning once");
    // One second carries the skeleton past the one-shot opening, so the queued clip becomes
    // current.
    widget_->UpdateSkeleton(1.f);
    EXPECT_EQ(Track(), "craft looping") << "queued after the opening";
    CraftingHooks::OnCraftDone.Raise();
    EXPECT_EQ(Track(), "idle looping");
}

TEST_F(ShamanAnimationControllerTest, ACraftInProgressAtItsStartShowsItCraftingAndItStopsListeningWhenGone) {
    CraftingHooks::isAnyCrafting = [] { return true; };
    auto* shaman = Make();
    EXPECT_EQ(Track(), "craft looping");
    const auto listeners = CraftingHooks::OnCraftStarted.Count();
    // The count was taken while the controller lived, so its removal must lower it by exactly one.
    engine::GameObject::Destroy(shaman->gameObject());
    Frames(1);
    EXPECT_EQ(CraftingHooks::OnCraftStarted.Count(), listeners - 1);
    EXPECT_EQ(CraftingHooks::OnCraftDone.Count(), 0u);
}

}  // namespace
