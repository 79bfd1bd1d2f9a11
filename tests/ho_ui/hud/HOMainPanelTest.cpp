/*
 * Follows the HUD's timer from a running clock to the end of the play: the low-time alert, the
 * penalty flash, the time-up overlay, the offer of more time and the reports sent on failure. Open
 * sets the seconds on the clock, with 0 for an untimed play, and Seconds lets them pass. Once the
 * time is up, the player either takes the offer and plays on, or closes it or gives up and fails.
 * The last test leaves the timer aside and measures the HUD's screen area at several screen sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HUDSupport.h"
#include "gui/common/MessageBoxViewController.h"
#include "ho_ui/hud/TimeHint.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIRoot.h"

namespace {

class HOMainPanelTest : public qmtest::HUDWorld {};

engine::Color Rgb(const engine::ui::UILabel* l) { return l->color(); }

// Compares each channel, alpha included, within 0.001, so float rounding does not fail a match.
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// Gives null when no offer is open, so callers assert on it. It has to be called again for each
// new offer.
ItemInfoWindowViewController* OpenOffer(TimeHint* tool) {
    return dynamic_cast<ItemInfoWindowViewController*>(tool->itemInfoViewWindow.Get());
}

}  // namespace

TEST_F(HOMainPanelTest, AnUntimedPlayShowsDashesAndNeverAlerts) {
    Open(0);
    // Thirty seconds is well past the point where a timed play of a few seconds would have alerted
    // and ended.
    Seconds(30);
    EXPECT_EQ(Label()->text(), "--:--");
    EXPECT_FALSE(hud->isTimerAlert);
    EXPECT_FALSE(Played("TickingTimer"));
    EXPECT_FALSE(Overlay()->gameObject()->activeSelf());
}

// The limit includes 10 itself: from 12 seconds, one second leaves 11 and no alert, the next
// leaves 10 and starts it.
TEST_F(HOMainPanelTest, TenSecondsLeftStartTheLowTimeAlert) {
    Open(12);
    Seconds(1);
    EXPECT_EQ(Label()->text(), "00:11");
    EXPECT_FALSE(hud->isTimerAlert);
    Seconds(1);
    EXPECT_EQ(Label()->text(), "00:10");
    EXPECT_TRUE(hud->isTimerAlert);
    EXPECT_TRUE(Played("TickingTimer"));
    EXPECT_TRUE(Near(Rgb(Label()), engine::Color::White()));
    EXPECT_EQ(Background(), "TimeBackAlert");
    auto* clock = hud->TimerSprite.Get(hud)->gameObject();
    EXPECT_TRUE(engine::TweenEngine::isTweening(Label()->gameObject()));
    EXPECT_TRUE(engine::TweenEngine::isTweening(clock));
    // One short frame catches both tweens under way. Only their ranges are checked: the clock has
    // turned by up to 15 degrees, and the label's scale has left its 1.15 peak but is not below
    // 0.85.
    Frames(1, 0.05f);
    const float z = clock->transform()->localEulerAngles().z;
    EXPECT_LT(z, 0.f);
    EXPECT_GE(z, -15.f);
    const float s = Label()->transform()->localScale().x;
    EXPECT_LT(s, 1.15f);
    EXPECT_GE(s, 0.85f);
    // A penalty flash during the alert changes nothing.
    hud->TimerAlert();
    EXPECT_EQ(hud->alertTweenId, -1);
}

// The second flash comes at 0.6 s. At 1.2 s the first would have ended, but the look holds because
// the second runs until 1.6 s; at 1.8 s colour, background and scale are back to normal.
TEST_F(HOMainPanelTest, APenaltyFlashRevertsAfterOneSecondAndASecondFlashRestartsIt) {
    Open(60);
    hud->TimerAlert();
    EXPECT_TRUE(Near(Rgb(Label()), engine::Color::White()));
    EXPECT_EQ(Background(), "TimeBackAlert");
    EXPECT_FLOAT_EQ(Label()->transform()->localScale().x, 1.15f);
    Seconds(0.6f);
    hud->TimerAlert();
    Seconds(0.6f);
    EXPECT_EQ(Background(), "TimeBackAlert") << "restarted by the second flash";
    Seconds(0.6f);
    EXPECT_TRUE(Near(Rgb(Label()), HOMainPanelViewController::TimerColor));
    EXPECT_EQ(Background(), "TimeBack");
    EXPECT_FLOAT_EQ(Label()->transform()->localScale().x, 1.f);
}

TEST_F(HOMainPanelTest, TimeUpOverlayShowsOnlyWhenPlayableAndNoFindIsInFlight) {
    Open(2);
    game->animating = true;
    Seconds(2.5f);
    // The overlay's object is already active when the time is up, while its alpha stays 0. Alpha
    // is therefore what tells whether the player sees it.
    ASSERT_TRUE(Overlay()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Overlay()->alpha(), 0.f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Overlay()->alpha(), 0.f) << "still in flight";
    game->animating = false;
    game->playable = false;
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Overlay()->alpha(), 0.f) << "nothing left to play";
    game->playable = true;
    hud->OnTimeIsUpPressed.Clear();
    // The finish event is raised by hand with both conditions met, and the overlay is fully
    // visible within that call, with no frame run.
    auto finished = [this] { game->RaiseOnTimerFinished(); };
    finished();
    EXPECT_FLOAT_EQ(Overlay()->alpha(), 1.f);
}

TEST_F(HOMainPanelTest, UsingTheOfferAddsThirtySecondsAndClosingItFailsThePlayWithItsReport) {
    Open(2);
    Hold(TimeHint::Path, 1);
    auto* tool = dynamic_cast<TimeHint*>(game->HintManager()->GetHint(TimeHint::Path));
    ASSERT_TRUE(tool);
    Seconds(2.5f);
    ASSERT_FLOAT_EQ(Overlay()->alpha(), 1.f);
    hud->OnTimeIsUpPress();
    auto* offer = OpenOffer(tool);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->CanUse());
    EXPECT_EQ(offer->Item->ItemName, TimeHint::Path);
    offer->ToUsePress();
    ASSERT_TRUE(game->GetTimer());
    // The clock had run out, so the thirty seconds are the whole remainder. No frame runs after
    // the use, which is why the exact value can be compared.
    EXPECT_EQ(game->GetTimer()->RemainingTimeMs(), 30000);
    EXPECT_FALSE(Overlay()->gameObject()->activeSelf());
    EXPECT_FALSE(hud->isTimerAlert);
    EXPECT_EQ(tool->hintUsed, 1);
    EXPECT_EQ(Held(TimeHint::Path), 0);
    // These frames let the used offer finish closing, which must not count as turning it down.
    Step(2);
    EXPECT_FALSE(fail) << "the offer closed after its use: the play goes on";

    // Runs past the thirty seconds just gained, so the time is up again. None of the tool is held
    // now, and the offer still opens.
    Seconds(31);
    hud->OnTimeIsUpPress();
    offer = OpenOffer(tool);
    ASSERT_TRUE(offer);
    offer->Close();
    Step(10);
    EXPECT_TRUE(fail);
    // The trailing space belongs to the event name being looked up.
    const auto sent = Sent("TimeIsUp ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Keys(sent[0]),
              (std::vector<std::string>{"StartTime", "Location", "Mastery", "Level", "AddedTim\u0435Count"}));
    // The value must be held as a double, not as text; 1.0 agrees with the single use of the tool.
    EXPECT_EQ(sent[0].parameters.back().value, (std::variant<double, std::string>(1.0)));
}

TEST_F(HOMainPanelTest, GivingUpFailsThePlayAndSendsItsReport) {
    // The mode is set before the play opens, and its name comes back below as the second value of
    // the report, with a trailing space.
    location_->HOData()->CurrentMode =
        std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOMirrorGame);
    Open(2);
    Seconds(2.5f);
    hud->OnTimeIsUpUp(nullptr);
    EXPECT_TRUE(fail);
    const auto sent = Sent("HOTimeIsUp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Keys(sent[0]),
              (std::vector<std::string>{"Location", "Anomalies", "Level", "Energy", "Coins", "Crystals"}));
    EXPECT_EQ(std::get<std::string>(sent[0].parameters[0].value), "Harbour");
    EXPECT_EQ(std::get<std::string>(sent[0].parameters[1].value), "HOMirrorGame ");
}

TEST_F(HOMainPanelTest, TheScreenAreaSpansTheScreenLeftOfTheColumnAtEverySize) {
    auto& device = engine::Application::Current()->device();
    const int savedW = device.screenWidth, savedH = device.screenHeight;
    // The game's interface root: 1024 units high.
    auto* rootObject = engine::GameObject::Create("TestUIRoot");
    auto* root = rootObject->AddComponent<engine::ui::UIRoot>();
    root->scalingStyle = engine::ui::UIRoot::Scaling::Constrained;
    root->manualWidth = 768;
    root->manualHeight = 1024;
    Open(0);
    auto* area = hud->screenArea.Get(hud);
    ASSERT_TRUE(area);
    // Passing false keeps the HUD's local placement, so it is laid out in the units of this root.
    hud->transform()->SetParent(rootObject->transform(), false);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{2048, 1536}}) {
        device.screenWidth = w;
        device.screenHeight = h;
        // The new size takes effect in the layout only once a frame has run, so the measurements
        // come after it.
        Step(1);
        // A list placed by this area ends where the HUD's column begins, on every screen.
        const float half = root->activeWidth() / 2;
        // The expected width is the full root width plus the right anchor's offset. At 1920 by
        // 1080 a root 1024 units high is about 1820 wide, so the left edge checked next should lie
        // near -910.
        EXPECT_NEAR(area->width(), 2 * half + area->rightAnchor.absolute, 1) << w << "x" << h;
        EXPECT_NEAR(rootObject->transform()->InverseTransformPoint(area->worldCorners()[0]).x, -half, 1)
            << w << "x" << h;
    }
    // The device belongs to the running application, not to this test, so its size is put back for
    // whatever runs next.
    device.screenWidth = savedW;
    device.screenHeight = savedH;
    engine::GameObject::DestroyImmediate(rootObject);
}
