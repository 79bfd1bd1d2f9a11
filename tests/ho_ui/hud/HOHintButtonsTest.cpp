/*
 * Presses the HUD's tool buttons and checks what a press costs, what it starts and what the button
 * then shows. A test opens a play first, because the buttons are looked up in its HUD by tool
 * path, then sets how many of a tool are held and presses through UseHOTool. The outcome is read
 * from three places: the held count, the game's hint manager, which knows the running tool, and
 * the button's own label, badge and icon. Frames are stepped by hand, so pulses and delayed starts
 * are checked at known moments.
 */
#include <gtest/gtest.h>

#include "HUDSupport.h"
#include "ho/tools/HOTimedHint.h"
#include "ho_ui/tools/HOFlareHint.h"
#include "ho/tools/SteeredToolStandIn.h"
#include "ho/tools/TimedToolStandIns.h"
#include "ho_ui/hud/HOHintOverlays.h"
#include "ho_ui/hud/TimeHint.h"
#include "ho_ui/tools/HOBoomerangHint.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "ho_ui/tools/HOHammerHint.h"
#include "ho_ui/tools/HOMagnetHint.h"
#include "ho_ui/tools/HOPendantHint.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"

namespace {

class HOHintButtonsTest : public qmtest::HUDWorld {
protected:
    // This stand-in play has no board for the real boomerang and magnet to act on.
    qmtest::TimedToolsInstalled timed_;
    HOHintVisualElement* Button(const std::string& path) { return hud->GetHitElement(path); }
    // The button is used without a null check, so the path must belong to a tool that has one. A
    // label that is switched off reads as "<hidden>", which keeps it apart from an empty text.
    std::string Count(const std::string& path) {
        auto* label = Button(path)->Count.Get(Button(path));
        return label->gameObject()->activeSelf() ? label->text() : "<hidden>";
    }
    bool Badge(const std::string& path) { return Button(path)->BuySprite.Get(Button(path))->activeSelf(); }
    float IconScale(const std::string& path) {
        return Button(path)->Sprite.Get(Button(path))->transform()->localScale().x;
    }
};

}  // namespace

// Comparing whole vectors pins the order and the number of buttons as well as their names, so an
// extra, absent or swapped button fails.
TEST_F(HOHintButtonsTest, OneButtonPerToolWithATemplateInRegistryOrder) {
    Open(60);
    std::vector<std::string> names;
    for (auto& e : hud->HintElements) names.push_back(e->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{HOBulbHint::Path, HOMagnetHint::Path, HOFlareHint::Path,
                                               HOHammerHint::Path, HOBoomerangHint::Path, HOPendantHint::Path}))
        << "the time tool has no template";
    EXPECT_EQ(hud->GetHitElement(TimeHint::Path), nullptr);
}

// Count and badge exclude each other: two held shows "2" without a badge, none held hides the
// label and shows the badge.
TEST_F(HOHintButtonsTest, CountsAndBuyBadges) {
    Open(60);
    Hold(HOMagnetHint::Path, 2);
    Hold(HOBoomerangHint::Path, 0);
    EXPECT_EQ(Count(HOMagnetHint::Path), "2");
    EXPECT_FALSE(Badge(HOMagnetHint::Path));
    EXPECT_EQ(Count(HOBoomerangHint::Path), "<hidden>");
    EXPECT_TRUE(Badge(HOBoomerangHint::Path));

    auto* scene = app().activeScene();
    app().CreateScene("HOTutorial");
    // The same count of 2 reads as the infinity sign under the tutorial scene. SetCount is called
    // by hand so that the label is worked out there, and the earlier scene is made active again
    // afterwards.
    Button(HOMagnetHint::Path)->SetCount(2);
    EXPECT_EQ(Count(HOMagnetHint::Path), "\u221e");
    app().SetActiveScene(scene);
}

TEST_F(HOHintButtonsTest, APressSpendsOneAndPulsesTheIcon) {
    Open(60);
    Hold(HOMagnetHint::Path, 2);
    Button(HOMagnetHint::Path)->UseHOTool();
    EXPECT_EQ(Held(HOMagnetHint::Path), 1);
    EXPECT_EQ(Count(HOMagnetHint::Path), "1");
    // The pulse peaks at 1.25 after 0.15 s and is back at 1 after two more such frames, 0.45 s in
    // all.
    Frames(1, 0.15f);
    EXPECT_NEAR(IconScale(HOMagnetHint::Path), 1.25f, 0.02f);
    Frames(2, 0.15f);
    EXPECT_NEAR(IconScale(HOMagnetHint::Path), 1.f, 0.02f);

    // Another tool runs: nothing spent, the icon still pulses.
    Hold(HOBulbHint::Path, 2);
    Button(HOBulbHint::Path)->UseHOTool();
    EXPECT_EQ(Held(HOBulbHint::Path), 2);
    Frames(1, 0.15f);
    EXPECT_NEAR(IconScale(HOBulbHint::Path), 1.25f, 0.02f);
}

TEST_F(HOHintButtonsTest, APressWhileTheHandSteeredToolRunsEndsItAndStartsThePressedOneAFrameLater) {
    qmtest::SteeredToolInstalled steered;  // this play has no scene for the real pendant to look at
    Open(60);
    Hold(HOPendantHint::Path, 1);
    Hold(HOMagnetHint::Path, 1);
    Button(HOPendantHint::Path)->UseHOTool();
    auto manager = game->HintManager();
    ASSERT_EQ(manager->CurrentHint(), manager->GetHint(HOPendantHint::Path));
    Button(HOMagnetHint::Path)->UseHOTool();
    // The switch takes two steps. Within the press the pendant ends and the magnet is still
    // unspent; one frame later the magnet is current and its only item is gone. The pendant's item
    // is not given back.
    EXPECT_FALSE(manager->IsProcess()) << "the pendant ended";
    EXPECT_EQ(Held(HOMagnetHint::Path), 1);
    Step(1);
    EXPECT_EQ(manager->CurrentHint(), manager->GetHint(HOMagnetHint::Path));
    EXPECT_EQ(Held(HOMagnetHint::Path), 0);
    EXPECT_EQ(Held(HOPendantHint::Path), 0);
}

TEST_F(HOHintButtonsTest, NoItemsOpensTheBuyWindowWhichPausesTheTimerUntilItCloses) {
    Open(60);
    Hold(HOBoomerangHint::Path, 0);
    Button(HOBoomerangHint::Path)->UseHOTool();
    // The cast gives null both when no window is open and when it is of another type, so the
    // assert covers both.
    auto* window = dynamic_cast<ItemInfoWindowViewController*>(Button(HOBoomerangHint::Path)->itemInfoViewWindow.Get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Item->ItemName, HOBoomerangHint::Path);
    EXPECT_FALSE(window->CanUse()) << "the HUD offers no use";
    EXPECT_TRUE(game->GetTimer()->Paused());
    // The timer and the button's window reference are checked only after ten frames, which gives
    // the close time to finish.
    window->Close();
    Step(10);
    EXPECT_FALSE(game->GetTimer()->Paused());
    EXPECT_FALSE(Button(HOBoomerangHint::Path)->itemInfoViewWindow);
}

TEST_F(HOHintButtonsTest, NotPlayableIsIdle) {
    Open(60);
    // One magnet is held, so the cleared playable flag, not an empty stock, is what stops the
    // press.
    Hold(HOMagnetHint::Path, 1);
    game->playable = false;
    Button(HOMagnetHint::Path)->UseHOTool();
    EXPECT_EQ(Held(HOMagnetHint::Path), 1);
    EXPECT_FALSE(game->HintManager()->IsProcess());
}

TEST_F(HOHintButtonsTest, CountdownBadgeRoundsUp) {
    Open(60);
    auto* timer = Button(HOPendantHint::Path)->gameObject()->AddComponent<HOHintVisualElementTimer>();
    auto* label = engine::GameObject::Create("Seconds", timer->transform())->AddComponent<engine::ui::UILabel>();
    timer->timerLabel.Set(label);
    // Fractions go up and whole seconds stay: 2.1 shows 3, 2.0 shows 2, and 0.2 still shows 1
    // rather than 0.
    for (auto [left, shown] : {std::pair{2.1f, "3"}, std::pair{2.f, "2"}, std::pair{0.2f, "1"}}) {
        timer->TimerOnTick(0, left);
        EXPECT_EQ(label->text(), shown) << left;
    }
}

TEST_F(HOHintButtonsTest, DisconnectingSwitchesEveryButtonOff) {
    Open(60);
    hud->DisconnectInputSink();
    for (auto& e : hud->HintElements) EXPECT_FALSE(e->gameObject()->GetComponent<engine::Collider>()->enabled());
}
