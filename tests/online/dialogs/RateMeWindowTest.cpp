// The rate-me window from the shipped template: stars, the rate button, and where each rating leads.
#include <gtest/gtest.h>

#include "gui/helpers/SetRenderQueue.h"
#include "gui/windows/WindowsTestSupport.h"
#include "online/GamePlayingStatsData.h"
#include "online/dialogs/RateMeViewController.h"
#include "platform/services/NativePlugin.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/input/UICamera.h"
#include "player/StartUpWindows.h"

namespace {
using engine::services::SystemServices;

class RateMeWindowTest : public guitest::WindowsFixture {
protected:
    RateMeWindowTest() {
        wm = Manager(false);
        // Sent mails and opened links are kept in static records, so they are emptied here and
        // again in the destructor; the tests compare exact counts and whole lists.
        SystemServices::Reset();
        engine::services::JavaBridge::Reset();
    }
    ~RateMeWindowTest() override { SystemServices::Reset(); }
    // Creates the window, hands it the fixture's stats before showing it, and steps until a view
    // is visible. Gives null if the window was not created or has another type. Windows opened one
    // after another share the same stats, so a test can read WasRated without asking the window.
    RateMeViewController* Open() {
        const auto ref = wm->CreateWindow(std::make_shared<RateMeStarter>());
        auto* window = ref ? dynamic_cast<RateMeViewController*>(ref->View()) : nullptr;
        if (!window) return nullptr;
        window->gameStats = stats;
        window->Show();
        StepUntil([&] { return !wm->VisibleViews().empty(); });
        return window;
    }
    static engine::GameObject* Child(RateMeViewController* w, const std::string& path) {
        auto* t = w->gameObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // One flag per entry of Stars, in their order. A star whose reference does not resolve counts
    // as unlit, so a broken template fails a comparison instead of crashing the test.
    static std::vector<bool> Lit(RateMeViewController* w) {
        std::vector<bool> lit;
        for (auto& s : w->Stars) lit.push_back(s.Get(w) && s.Get(w)->Lit());
        return lit;
    }
    WindowsManager* wm = nullptr;
    std::shared_ptr<GamePlayingStatsData> stats = std::make_shared<GamePlayingStatsData>();
};
}  // namespace

TEST_F(RateMeWindowTest, StarsLightUpToThePressedOneAndTheFirstPressEnablesRating) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Stars.size(), 5u);
    // The reset in the constructor puts the bridge back to its default package name, which is the
    // one the link must end with.
    EXPECT_EQ(window->reviewLink, "market://details?id=" + engine::services::JavaBridge::DefaultPackageName);
    auto* rate = window->RateMeButton.Get(window);
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->isEnabled());
    EXPECT_EQ(Lit(window), std::vector<bool>(5, false));

    engine::ui::UICamera::Click(Child(window, "Body/Star3"));
    EXPECT_TRUE(rate->isEnabled());
    EXPECT_EQ(Lit(window), (std::vector<bool>{true, true, true, false, false}));
    engine::ui::UICamera::Click(Child(window, "Body/Star5"));
    EXPECT_EQ(Lit(window), std::vector<bool>(5, true));
    EXPECT_EQ(window->rating, 5);

    // The number counts from one: pressing 2 after 5 leaves the first two lit and puts out the
    // third to fifth, so a lower choice also takes stars away.
    window->PressStar(2);
    EXPECT_EQ(Lit(window), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(RateMeWindowTest, ALowRatingMailsSupportAHighOneOpensTheStorePageAndNoneDoesNothing) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // The handler is called directly because the button is still disabled at this point; the
    // handler itself has to refuse when no star is chosen.
    window->OnRateNowClick();
    EXPECT_FALSE(stats->WasRated) << "no star chosen";
    EXPECT_TRUE(SystemServices::SentMails().empty());
    EXPECT_TRUE(SystemServices::OpenedURLs().empty());

    // Three and four stars are the two sides of the limit: 3 must send a mail and open no link, 4
    // below must open the link and send no mail.
    window->PressStar(3);
    engine::ui::UICamera::Click(Child(window, "Body/Rate"));
    ASSERT_EQ(SystemServices::SentMails().size(), 1u);
    EXPECT_NE(SystemServices::SentMails()[0].message.find("Rating: 3"), std::string::npos);
    EXPECT_TRUE(SystemServices::OpenedURLs().empty());
    EXPECT_TRUE(stats->WasRated);

    // The flag and the records are set back so that the second half can only pass through its own
    // effects, not through what the three-star rating left behind.
    stats->WasRated = false;
    SystemServices::Reset();
    auto* again = Open();
    ASSERT_NE(again, nullptr);
    again->PressStar(4);
    again->OnRateNowClick();
    EXPECT_EQ(SystemServices::OpenedURLs(), std::vector<std::string>{again->reviewLink});
    EXPECT_TRUE(SystemServices::SentMails().empty());
    EXPECT_TRUE(stats->WasRated);
}

// The sparks draw between the fire background and the border, start 30 frames after the show, and once the
// window has gone they stay in its layer until their last particles have died.
TEST_F(RateMeWindowTest, TheSparksDrawBetweenFireAndBorderStartLateAndOutliveTheWindow) {
    // The window is built by hand here, not with Open(), which steps an uncounted number of
    // frames; this test depends on how many have passed since Show().
    const auto ref = wm->CreateWindow(std::make_shared<RateMeStarter>());
    auto* window = ref ? dynamic_cast<RateMeViewController*>(ref->View()) : nullptr;
    ASSERT_NE(window, nullptr);
    window->gameStats = stats;
    window->Show();
    for (int i = 0; i < 3; ++i) app().Step();  // the show's first frames: the size is known
    ASSERT_EQ(window->particles.size(), 4u);
    auto* fire = window->FireBackGroundPanel.Get(window);
    auto* border = window->BorderPanel.Get(window);
    ASSERT_TRUE(fire && border);
    // The other queues are measured from the fire panel's. If it started at 3000, the sparks would
    // have to be at 3005 and the border at 3010.
    const int q = fire->startingRenderQueue();
    EXPECT_EQ(window->lastRenderQueueVal, q);
    EXPECT_EQ(border->renderQueue, engine::ui::UIPanel::RenderQueue::StartAt);
    EXPECT_EQ(border->startingRenderQueue(), q + 10);
    // A copy, since the window empties its own list when it closes. A Ref turns false once its
    // object is destroyed, so these can still be asked after the window is gone.
    std::vector<engine::Ref<engine::ParticleSystem>> sparks = window->particles;
    for (auto& ps : sparks) {
        ASSERT_TRUE(ps);
        auto* queue = ps->gameObject()->GetComponent<SetRenderQueue>();
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->renderQueue, q + 5);
        EXPECT_FALSE(ps->isPlaying()) << "not before the 30 frames";
    }
    // With the three steps above this makes 33 since Show(), past the 30 frames the sparks wait.
    for (int i = 0; i < 30; ++i) app().Step();
    for (auto& ps : sparks) EXPECT_TRUE(ps->isPlaying());

    // Read before Close(), because the window may already be destroyed when the sparks' new parent
    // is compared with it.
    auto* layer = window->transform()->parent();
    engine::Ref<RateMeViewController> alive(window);
    window->Close();
    // Closing may end with the window hidden or destroyed, and either one ends the wait. The Ref
    // is tested first so that a destroyed window is not asked for its state.
    StepUntil([&] { return !alive || alive->State() == ViewController::WindowState::Hidden; });
    if (alive) {
        EXPECT_TRUE(alive->particles.empty());
    }
    // The sparks must have moved from the window to its former parent and stopped emitting, while
    // the particles already in the air keep each system alive.
    for (auto& ps : sparks) {
        ASSERT_TRUE(ps) << "still fading when the window has gone";
        EXPECT_EQ(ps->transform()->parent(), layer);
        EXPECT_FALSE(ps->isEmitting());
    }
    EXPECT_TRUE(StepUntil([&] {
        return std::none_of(sparks.begin(), sparks.end(), [](const auto& ps) { return static_cast<bool>(ps); });
    })) << "removed once their particles died";
}
