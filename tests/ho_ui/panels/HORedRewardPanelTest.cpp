// The red-reward tab over a real play with the shipped text panel: one listed name is red, finding it drops
// the event item into the tab and counts it for the win, and a new name turns red at the next slot change.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/LaunchHooks.h"
#include "ho_ui/panels/HORedRewardPanelWindowViewController.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "ho_ui/panels/HOTextPanelViewController.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputSink.h"

namespace {

using GUIModifier = SceneAndGUIModifier::GUIModifier;

// Plays with the text panel as the main panel and the red-reward tab as the additional one. Both
// are needed: the tab colours labels that belong to the text panel.
class HORedRewardPanelTest : public qmtest::HOGameWorld {
protected:
    void Build() {
        auto mode = std::make_shared<SceneAndGUIModifier>(GUIModifier::TextMode);
        mode->Add(GUIModifier::RedReward);
        UniversalController::Instance()->SetHOSceneAndGUIModifier(mode);
        hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(8));
        ASSERT_NE(hoa, nullptr);
        hoa->CreateGame(mode);
        game = hoa->HOGameShared();
        // Each cast gives null if the activator built another panel type, and the assertions below
        // then stop Build, though not the test that called it.
        text = dynamic_cast<HOTextPanelViewController*>(game->HOPanelViewController.Get());
        red = dynamic_cast<HORedRewardPanelWindowViewController*>(game->HOPanelViewControllerAdditional.Get());
        ASSERT_NE(text, nullptr);
        ASSERT_NE(red, nullptr);
        // Waits at most 120 frames for the play to be ready, then runs 30 more before a test reads
        // labels or positions.
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        Frames(30);
    }
    engine::ui::UILabel* Label(int slot) { return dynamic_cast<engine::ui::UILabel*>(text->FindControlByIndex(slot)); }
    // Compares exactly, so a colour halfway through a change does not count as red. The slot must
    // have a label.
    bool IsRed(int slot) {
        const auto c = Label(slot)->color();
        return c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1;
    }
    // Taps the object and waits until the play has dropped it. After 300 frames it returns without
    // failing; the checks that follow a find show whether it took place.
    void Find(HOObject* o) {
        const auto left = game->HOObjects().size();
        o->VisualObject.Get()->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM();
        for (int i = 0; i < 300 && game->HOObjects().size() == left; ++i) Frames(1);
    }
    // Both pointers lead into the play and are null until Build has run.
    HOTextPanelViewController* text = nullptr;
    HORedRewardPanelWindowViewController* red = nullptr;
};

TEST_F(HORedRewardPanelTest, TheRedFindDropsTheEventItemIntoTheTabAndANewNameTurnsRed) {
    Build();
    EXPECT_EQ(red->leftPanelCount.Get(red)->text(), "x0");
    // A negative value means that no slot is red, so the index is checked before it is used.
    const int first = red->CurrentRed();
    ASSERT_GE(first, 0);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(IsRed(slot), slot == first) << slot;
    EXPECT_FALSE(Label(first)->applyGradient);
    // A label with a gradient loses it while red and gets colour and gradient back afterwards.
    red->UnsetRed(first);
    // The plain colour is read while the slot is not red, as the value that has to come back.
    const auto plain = Label(first)->color();
    // The label had no gradient while red, so one is switched on by hand to see that SetRed
    // remembers it and UnsetRed restores it.
    Label(first)->applyGradient = true;
    red->SetRed(first);
    EXPECT_TRUE(IsRed(first));
    EXPECT_FALSE(Label(first)->applyGradient);
    red->UnsetRed(first);
    EXPECT_TRUE(Label(first)->applyGradient);
    EXPECT_EQ(Label(first)->color(), plain);
    // Leaves the slot red again so that the play goes on as before the check.
    red->SetRed(first);
    EXPECT_EQ(red->GetRewards(), nullptr) << "no red find yet";
    EXPECT_EQ(LaunchHooks::redReward(), nullptr);

    // A plain find counts nothing.
    const int other = (first + 1) % 4;
    // The neighbour wraps around, so with slot 3 red this is slot 0: a listed name, but not the
    // red one.
    Find(text->PanelLayer()->At(other));
    EXPECT_EQ(red->TotalItems(), 0);

    auto* tab = red->leftPanel.Get(red);
    // The resting place is noted before the red find, because that find moves the tab.
    const float rest = tab->transform()->localPosition().x;
    // The red slot is asked for again, as the plain find has changed a slot in the meantime.
    Find(text->PanelLayer()->At(red->CurrentRed()));
    // Two counts are kept: this one rises with the find, while TotalShownItems waits until the
    // drop reaches the tab.
    EXPECT_EQ(red->TotalItems(), 1);
    const auto reward = red->GetRewards();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ItemName, "Items.Others.Acorn");
    EXPECT_EQ(reward->Count, 1);
    EXPECT_EQ(LaunchHooks::redReward()->Count, 1) << "the win adds it to the complete window's rewards";
    EXPECT_GE(red->CurrentRed(), 0) << "the next slot change drew a new red name";
    int redSlots = 0;
    // Hidden labels are left out, since the colour of a label that isn't on screen says nothing
    // about the visible list.
    for (int slot = 0; slot < 4; ++slot) redSlots += IsRed(slot) && Label(slot)->gameObject()->activeInHierarchy();
    EXPECT_EQ(redSlots, 1);
    EXPECT_GT(tab->transform()->localPosition().x, rest) << "the tab slid out";

    // The drop arrives: the counter shows it and the tab slides home.
    for (int i = 0; i < 300 && red->TotalShownItems() == 0; ++i) Frames(1);
    EXPECT_EQ(red->TotalShownItems(), 1);
    EXPECT_EQ(red->leftPanelCount.Get(red)->text(), "x1");
    // Sixty frames are allowed for the way back, to within half a unit of the noted position.
    Frames(60);
    EXPECT_NEAR(tab->transform()->localPosition().x, rest, 0.5f);
}

TEST_F(HORedRewardPanelTest, TheModeExplainsItselfOnce) {
    Build();
    const auto& flags = PlayerController::Instance()->PlayerInfo()->GUIModifierInfoWasShown;
    // A count of one also rules out that the flag was added twice.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), static_cast<int>(GUIModifier::RedReward)), 1);
    // Looks through all windows for the message's id, whether or not the window is active.
    bool shown = false;
    for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
        if (auto* m = dynamic_cast<TutorialMessageWindow*>(w))
            shown = shown || m->StringID() == "ID_Text_HOMode_InfoMessage_HORedRewardPanel";
    EXPECT_TRUE(shown);
}

}  // namespace
