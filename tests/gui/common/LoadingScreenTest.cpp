/*
 * Exercises the loading screen made from its shipped template, from the first fade to the handover
 * by the game settings. The fixture instantiates the template and records the start, shown and
 * hidden events in counters that the tests compare. ShowLoading begins a fade-in, IsVisible turns
 * true when it is complete, and HideLoading has an effect only from then on. Which child variant
 * is on display, with its own label and bar, is chosen by ApplyProgress or by ShowLoading itself.
 */
#include <gtest/gtest.h>

#include "gui/windows/WindowsTestSupport.h"
#include "online/QuillmereGameSettings.h"
#include "gui/common/LoadingViewController.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"

namespace {

using Kind = LoadingScreenKind;

class LoadingScreenTest : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        auto tpl = engine::Resources::LoadTemplate("GUI/Loading/Loading");
        ASSERT_NE(tpl, nullptr);
        root = engine::Resources::Instantiate(*tpl);
        ASSERT_NE(root, nullptr);
        screen = root->GetComponentInChildren<QMLoadingViewController>(true);
        ASSERT_NE(screen, nullptr);
        screen->OnLoadingStartShown.Add([this] { ++started; });
        screen->OnLoadingWasShown.Add([this](int level) { shownLevel = level; });
        screen->OnLoadingWasHidden.Add([this] { ++hidden; });
    }
    // The result of Find is used unchecked, so the name must be that of a child in the template.
    QMLoadingDescription* Variant(const char* name) {
        return root->transform()->Find(name)->gameObject()->GetComponent<QMLoadingDescription>();
    }
    // Returns how long the fade-in took. Unscaled time is used, so the measure does not depend on
    // the game's time scale. A timeout is recorded as a failure but does not stop the test.
    float Covered() {
        const float t0 = engine::Time::unscaledTime();
        EXPECT_TRUE(StepUntil([&] { return screen->IsVisible(); }));
        return engine::Time::unscaledTime() - t0;
    }
    engine::GameObject* root = nullptr;
    QMLoadingViewController* screen = nullptr;
    int started = 0, hidden = 0, shownLevel = -1;
};

TEST_F(LoadingScreenTest, GameScreenUsesTheStandardVariantAndShowsPercents) {
    screen->ShowLoading(3);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->name(), "Loading");
    EXPECT_EQ(screen->CurDescription(), Variant("Standard"));
    EXPECT_TRUE(Variant("Standard")->gameObject()->activeSelf());
    EXPECT_FALSE(Variant("Main")->gameObject()->activeSelf());
    auto* label = Variant("Standard")->progressBarLabel.Get(Variant("Standard"));
    auto* fill = Variant("Standard")->progressBarFillSprite.Get(Variant("Standard"));
    // Halves go to the even neighbour: 12.5 gives 12% and 37.5 gives 38%. The rounding affects the
    // text alone, as the fill and the stored progress keep the exact fraction.
    for (auto [value, text] : {std::pair{0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {1.f, "100%"}}) {
        screen->SetLoadingProgress(value);
        EXPECT_EQ(label->text(), text) << value;
        EXPECT_FLOAT_EQ(fill->fillAmount(), value);
        EXPECT_FLOAT_EQ(screen->LoadingProgress(), value);
    }
}

TEST_F(LoadingScreenTest, FadesInRaisesTheEventsOnceAndFadesOutBarFirst) {
    screen->ShowLoading(7);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(Covered(), screen->ShowTime, 0.05f);
    EXPECT_EQ(shownLevel, 7);
    EXPECT_FLOAT_EQ(screen->CachedPanel()->alpha(), 1.f);
    screen->ShowLoading(8);  // covering already: no second start event
    EXPECT_EQ(started, 1);
    // The repeated call skips the start event but still reports its own level once the screen is
    // shown.
    ASSERT_TRUE(StepUntil([&] { return shownLevel == 8; }));

    const float t0 = engine::Time::unscaledTime();
    screen->HideLoading();
    // A second request during the fade-out must neither restart it nor raise the hidden event
    // again. The duration and the count below check both.
    screen->HideLoading();
    ASSERT_TRUE(StepUntil([&] { return hidden > 0; }));
    // The bar fades first and the panel after it, so the two durations add up and do not overlap.
    EXPECT_NEAR(engine::Time::unscaledTime() - t0, QMLoadingViewController::BarFadeTime + screen->ShowTime, 0.05f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FALSE(root->activeSelf());
    auto* bar = screen->ProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::ui::UIWidget>()->alpha(), 1.f);  // ready for next time
}

TEST_F(LoadingScreenTest, HideBeforeFullyShownDoesNothing) {
    // Tried both before the screen is shown and in the middle of its fade-in. A request that comes
    // too early is dropped and not kept for later, as the frames below confirm.
    screen->HideLoading();
    screen->ShowLoading(1);
    screen->HideLoading();
    Frames(90);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(screen->IsVisible());
}

TEST_F(LoadingScreenTest, ApplyProgressActivatesEveryMatchingVariantOnly) {
    screen->ShowLoading(1);
    screen->ApplyProgress(Kind::MainInitialization);
    EXPECT_EQ(screen->CurDescription(), Variant("Main"));
    EXPECT_TRUE(Variant("Main")->gameObject()->activeSelf());
    EXPECT_FALSE(Variant("Standard")->gameObject()->activeSelf());
    // No variant has this name. The current description must then become null and not stay at Main
    // from the call before.
    screen->progresses = {"Missing"};
    screen->ApplyProgress(Kind::MainInitialization);
    EXPECT_EQ(screen->CurDescription(), nullptr);
    screen->SetLoadingProgress(0.25f);  // no bar: only stored
    EXPECT_FLOAT_EQ(screen->LoadingProgress(), 0.25f);
}

class LoadingSettingsTest : public guitest::WindowsFixture {};

TEST_F(LoadingSettingsTest, GameSettingsHandOverTheGameScreenAndKeepTheCoreName) {
    // Creates the core object first, so that the last check can tell whether it still goes by its
    // own name after the cover is shown.
    InstancesManager::Container();
    QuillmereGameSettings settings;
    LoadingCover* cover = settings.GetLoadingScreen();
    // The settings return the general cover type, and the cast proves that the game's own screen
    // stands behind it.
    ASSERT_NE(dynamic_cast<QMLoadingViewController*>(cover), nullptr);
    EXPECT_FALSE(cover->gameObject()->activeSelf());  // hidden until the first change
    cover->ShowLoading(2);
    EXPECT_EQ(cover->gameObject()->name(), "Loading");
    EXPECT_NE(engine::GameObject::Find(InstancesManager::objName), nullptr);
}

}  // namespace
