/*
 * Plays a level through the launcher and checks the windows that end it, won or lost. A test
 * mounts a location with a number of points, plays to a score and ends the play, and the launcher
 * then holds the open window in CompleteWindow. The second fixture replaces the static hooks for
 * the reward row, the videos and the offline notice with recorders, so a test decides when a video
 * ends and with what result. Windows open, count, fade and close over frames, so the tests step
 * with Frames up to a limit rather than expect an instant change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOData.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/HOCompleteWindowViewController.h"
#include "ho_ui/HOFailWindowViewController.h"
#include "ho_ui/hud/HOScoreProgressPadController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UIToggle.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropController.h"
#include "player/economy/StoreHooks.h"

namespace {

class HOEndWindowsTest : public qmtest::LaunchWorld {
protected:
    HOEndWindowsTest() { UseRealWindows(); }
    ~HOEndWindowsTest() override { LevelsManager::ResetForTests(); }
    std::string Label(ViewController* w, const char* path) {
        auto* t = w->transform()->Find(path);
        auto* label = t ? t->gameObject()->GetComponent<engine::ui::UILabel>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // Closes the open end window; true when the launcher forgot it and asked for the map.
    bool CloseAndReturn() {
        auto* window = launcher->CompleteWindow.Get();
        if (!window) return false;
        InstancesManager::LevelsManager()->SetCurLevel(InstancesManager::LevelsManager()->GetLevel("HO"));
        window->Close();
        // Closing takes time, so up to 120 frames are run, stopping as soon as the launcher drops
        // the window. Both halves of the result are needed: the window forgotten and a level
        // loading.
        for (int i = 0; i < 120 && launcher->CompleteWindow; ++i) Frames(1);
        return !launcher->CompleteWindow && LevelsManager::IsLoading();
    }
};

}  // namespace

TEST_F(HOEndWindowsTest, CompleteWindowShowsThePlayAndLeadsToTheMap) {
    Mount("Harbour", 300);
    Play(120);
    launcher->CloseGameFromWin();
    auto* window = dynamic_cast<HOCompleteWindowViewController*>(launcher->CompleteWindow.Get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TypeInfo->GetGroup(), "HO");
    EXPECT_EQ(window->TypeInfo->GetName(), "HOCompleteWindow");
    EXPECT_EQ(window->Data.Points, 120);
    EXPECT_EQ(Label(window, "Body/Points"), "120");
    // The 300 points mounted plus the 120 scored give 420. The next threshold is read from the
    // window's own data, so the test does not depend on the location's table.
    EXPECT_EQ(Label(window, "Body/Skill"), "420/" + std::to_string(window->Data.NextSkill));
    launcher->CloseGameFromFail();  // the window is open: no second end
    EXPECT_EQ(launcher->CompleteWindow.Get(), window);
    EXPECT_TRUE(CloseAndReturn());
}

TEST_F(HOEndWindowsTest, FailWindowShowsWhatWasKept) {
    Mount("Harbour", 300);
    Play(40);
    launcher->CloseGameFromFail();
    auto* window = dynamic_cast<HOFailWindowViewController*>(launcher->CompleteWindow.Get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TypeInfo->GetName(), "HOFailWindow");
    EXPECT_EQ(window->Data.LocationName, "Harbour");
    // A lost play adds nothing: the 40 points scored are missing from the 300.
    EXPECT_EQ(Label(window, "Body/Skill"), "300/" + std::to_string(window->Data.NextSkill));
    EXPECT_TRUE(CloseAndReturn());
}

// The play makes both end windows ahead, hidden; the end opens the made one rather than loading another.
TEST_F(HOEndWindowsTest, TheEndOpensTheWindowThePlayPreloaded) {
    // Both outcomes run in one test, so CloseAndReturn at the end of a round must clear the
    // launcher's window before the next Mount.
    for (const bool won : {true, false}) {
        Mount("Harbour", 300);
        Play(won ? 120.f : 40.f);
        ASSERT_TRUE(HOGame::preloadWindows) << "installed by the end windows' starters";
        HOGame::preloadWindows();
        // The key is the window's group, an underscore and its name: HO and HOCompleteWindow give
        // HO_HOCompleteWindow.
        const std::string kind = won ? "HO_HOCompleteWindow" : "HO_HOFailWindow";
        auto* wm = InstancesManager::WindowsManager();
        const auto hidden = wm->GetAllWindows(kind, false);
        ASSERT_EQ(hidden.size(), 1u) << kind;
        EXPECT_FALSE(hidden[0]->gameObject()->activeSelf());
        HOGame::preloadWindows();  // a second play start makes no second one
        EXPECT_EQ(wm->GetAllWindows(kind, false).size(), 1u);
        if (won)
            launcher->CloseGameFromWin();
        else
            launcher->CloseGameFromFail();
        // Compared by pointer, because a new window of the same type would look right and still
        // mean that the preloaded one was not used.
        ASSERT_EQ(launcher->CompleteWindow.Get(), hidden[0]) << kind;
        EXPECT_EQ(launcher->CompleteWindow->TypeInfo->GetName(), won ? "HOCompleteWindow" : "HOFailWindow");
        EXPECT_TRUE(CloseAndReturn());
    }
}

TEST(HOEndWindowData, ZeroValues) {
    const HOCompleteWindowData complete;
    // Not all defaults are zero: Level, Skill, Coins and XP start at 1 and NextSkill at 2, so a
    // window with unfilled data still has a next goal above its current skill.
    EXPECT_EQ((std::vector<int>{complete.ObjCount, complete.Points, complete.Level, complete.Skill, complete.NextSkill,
                                complete.Coins, complete.XP}),
              (std::vector<int>{0, 0, 1, 1, 2, 1, 1}));
    EXPECT_EQ(complete.TimeStr, "00:00");
    EXPECT_TRUE(complete.SectorName.empty() && complete.LocationName.empty() && !complete.CopyHOData &&
                complete.Rewards.empty() && complete.AdditionalRewards.empty());
    const HOFailWindowData fail;
    EXPECT_EQ((std::vector<int>{fail.ObjCount, fail.Skill, fail.NextSkill}), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(fail.SectorName.empty() && fail.LocationFullName.empty() && fail.LocationName.empty());
}

// ---- the complete window's progress, reward row, toggle and doubled reward

namespace {

class HOCompleteWindowTest : public HOEndWindowsTest {
protected:
    // The hooks are saved in the initialiser list, before the body replaces them. They are static
    // and the new lambdas hold this fixture's address, so the destructor has to put the old ones
    // back.
    HOCompleteWindowTest()
        : savedRow_(PreviewHooks::initRewardRow),
          savedAvailable_(StoreHooks::videoAdsAvailable),
          savedShow_(StoreHooks::showRewardedVideo),
          savedOffline_(PreviewHooks::showNoInternet) {
        // Keeps what it is given and draws nothing. The flag starts as true, so finding it false
        // later also shows that the hook was called.
        PreviewHooks::initRewardRow = [this](ViewController*, std::shared_ptr<void>, engine::ui::UIWidget*,
                                             const std::vector<PreviewHooks::ItemPtr>& items, bool forcePacks) {
            row = items;
            rowForcesPacks = forcePacks;
        };
        // Reads the flag at the time of the call, so a test can take the video away after the
        // window has opened.
        StoreHooks::videoAdsAvailable = [this] { return videoReady; };
        // Nothing plays: the callback is kept until the test calls video(true) or video(false).
        // While it is empty, no video has been asked for.
        StoreHooks::showRewardedVideo = [this](const std::string& location, std::function<void(bool)> ended) {
            videoPlace = location;
            video = std::move(ended);
        };
        PreviewHooks::showNoInternet = [this](ViewController*) { ++noInternet; };
        played_ = HOSounds::OnPlayed.Add([this](const std::string& name) { sounds.push_back(name); });
    }
    ~HOCompleteWindowTest() override {
        HOSounds::OnPlayed.Remove(played_);
        PreviewHooks::initRewardRow = savedRow_;
        StoreHooks::videoAdsAvailable = savedAvailable_;
        StoreHooks::showRewardedVideo = savedShow_;
        PreviewHooks::showNoInternet = savedOffline_;
        app().device().internetReachable = true;
        Player()->AlwaysDoubleReward = false;
    }
    static std::shared_ptr<PlayerInfoModel> Player() { return PlayerController::Instance()->PlayerInfo(); }
    // Adds experience in steps of 50 until the level is reached, and gives up at one million. It
    // cannot lower a level, and a caller must check the level afterwards, because the level table
    // may end sooner.
    static void RaiseTo(int level) {
        auto p = Player();
        for (int xp = p->Experience(); p->Level() < level && xp < 1000000; xp += 50) p->SetExperience(xp);
    }
    // Wins a play of the Greenhouse scoring `score` from `points` and shows the window.
    HOCompleteWindowViewController* Win(int points, int score) {
        Mount("Greenhouse", points);
        game = Play(float(score));
        launcher->CloseGameFromWin();
        auto* w = dynamic_cast<HOCompleteWindowViewController*>(launcher->CompleteWindow.Get());
        // The reference is tested on each turn, since the window may be gone before it becomes
        // visible; the result is then null, and callers assert on it. After 120 frames the window
        // is returned even if it is still opening.
        engine::Ref<HOCompleteWindowViewController> ref(w);
        for (int i = 0; ref && i < 120 && ref->State() != ViewController::WindowState::Visible; ++i) Frames(1);
        return ref.Get();
    }
    // One item may be spread over several drops, so their counts are added up. Tests compare the
    // sum before and after a step, because earlier drops may already be in the list.
    int DropsOf(const std::string& item) const {
        int n = 0;
        for (const auto& d : DropController::Instance()->DropItems())
            if (d && d->Name == item) n += d->Count;
        return n;
    }

    std::vector<PreviewHooks::ItemPtr> row;
    bool rowForcesPacks = true;
    bool videoReady = true;
    std::function<void(bool)> video;
    std::string videoPlace;
    int noInternet = 0;
    std::vector<std::string> sounds;
    std::shared_ptr<qmtest::ScoredGame> game;

private:
    decltype(PreviewHooks::initRewardRow) savedRow_;
    decltype(StoreHooks::videoAdsAvailable) savedAvailable_;
    decltype(StoreHooks::showRewardedVideo) savedShow_;
    decltype(PreviewHooks::showNoInternet) savedOffline_;
    engine::Connection played_{};
};

}  // namespace

TEST_F(HOCompleteWindowTest, TheRowListsSlotsOnceThenExtrasThenCoinsAndExperience) {
    Mount("Greenhouse", 100);
    Play(10);
    // The window is made through the hook with data written by hand, so the row can be checked
    // against known items instead of what a play happens to give.
    auto* w = dynamic_cast<HOCompleteWindowViewController*>(LaunchHooks::createCompleteWindow([&] {
        HOCompleteWindowData d;
        d.LocationName = "Locations.Greenhouse";
        d.Coins = 60;
        d.XP = 30;
        d.Rewards = {std::make_shared<InventoryModel::Item>("Items.Collections.A", 3)};
        d.AdditionalRewards = {std::make_shared<InventoryModel::Item>("Items.Event.Acorn", 2)};
        d.CopyHOData = std::make_shared<HOData>();
        // The stars follow this copy and not the 100 points mounted: 260 is past 250, where the
        // second star starts, and short of 450, where the third does.
        d.CopyHOData->Points = 260;
        return d;
    }()));
    ASSERT_TRUE(w);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& i : row) got.emplace_back(i->ItemName, i->Count);
    // The reward slot holds three of its item and is still listed as 1, while the extra keeps its
    // count of 2.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"Items.Collections.A", 1},
                                                             {"Items.Event.Acorn", 2},
                                                             {"Items.Resources.Coins", 60},
                                                             {"Items.Resources.XP", 30}}));
    EXPECT_FALSE(rowForcesPacks) << "only packs flagged so show their contents";
    // The stars are those before the play: two (the star being earned shows whole), not the third.
    EXPECT_EQ(w->stars.Get(w)->StarFill(2), 1.f);
    EXPECT_EQ(w->stars.Get(w)->StarFill(3), 0.f);
    w->DestroyWindow(false);
}

TEST_F(HOCompleteWindowTest, TheToggleNeedsLevelFourAndAVideoAndHoldsTheSavedChoice) {
    struct Case {
        int level;
        bool video, saved, shown;
    };
    // The levels of the cases may only rise, because RaiseTo cannot lower them, and the first case
    // needs a player who starts below level four. The second case lacks only the video. The toggle
    // must hold the saved choice even while it is hidden.
    for (const Case c : {Case{1, true, false, false}, Case{4, false, true, false}, Case{4, true, true, true}}) {
        RaiseTo(c.level);
        if (Player()->Level() < c.level) GTEST_SKIP() << "the demo's levels do not reach " << c.level;
        videoReady = c.video;
        Player()->AlwaysDoubleReward = c.saved;
        auto* w = Win(100, 10);
        ASSERT_TRUE(w);
        auto* toggle = w->doubleRewardToggle.Get(w);
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->gameObject()->activeSelf(), c.shown && Player()->Level() >= 4) << "level " << c.level;
        EXPECT_EQ(toggle->value(), c.saved);
        // Destroyed rather than closed, because with the saved choice on the first close would
        // start the video. The launcher's reference is cleared too, since it opens no second end
        // window while it still holds one.
        w->DestroyWindow(false);
        launcher->CompleteWindow.Reset();
    }
}

TEST_F(HOCompleteWindowTest, ProgressCountsTheScoreDownInStepsOfAnEightieth) {
    auto* w = Win(0, 250);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ProgressRunning());
    Frames(40);  // past the 0.5 s wait, a few steps in
    // An eightieth of 250 is 3.125 and the expected step is 4, so the score runs 250, 246, 242 and
    // so on. After 62 steps 2 points are left, and the last step must stop at 0 instead of going
    // to -2.
    const float mid = game->GetScoreLayer()->Score();
    EXPECT_LT(mid, 250.f);
    EXPECT_EQ(std::fmod(250.f - mid, 4.f), 0.f) << "four points a step";
    // The sound belongs to the whole count, not to each step.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "HOScorePoints"), 1);
    for (int i = 0; i < 200 && w->ProgressRunning(); ++i) Frames(1);
    EXPECT_FALSE(w->ProgressRunning());
    EXPECT_EQ(game->GetScoreLayer()->Score(), 0.f);
    EXPECT_EQ(Label(w, "Body/Percent"), "0%") << "250 starts the second star";
}

// The window raises the HUD's score pad over the rest of the HUD, yet its own dim stays over the pad: the
// pad's panels all draw below the window's.
TEST_F(HOCompleteWindowTest, TheScorePadRisesOverTheHudButStaysUnderTheDim) {
    auto* wm = InstancesManager::WindowsManager();
    ASSERT_TRUE(wm);
    auto ref = wm->CreateWindow(nullptr, std::make_shared<HOScoreProgressPadStarter>(std::make_shared<ScoreLayer>()));
    engine::Ref<ViewController> pad(ref ? ref->View() : nullptr);
    ASSERT_TRUE(pad);
    pad->Show();
    Frames(30);
    auto* w = Win(0, 120);
    ASSERT_TRUE(w && pad);
    auto* dim = w->transform()->Find("WindowBackground");
    ASSERT_TRUE(dim) << "the complete window dims the play";
    // Takes the highest depth among the pad's panels, inactive ones included, so that a single
    // panel drawn too high fails the test.
    int padTop = -1;
    for (auto* p : pad->gameObject()->GetComponentsInChildren<engine::ui::UIPanel>(true))
        padTop = std::max(padTop, p->depth());
    EXPECT_LT(padTop, w->Depth());
    // The dim must belong to the window's own panel; only then does a pad below the window's depth
    // also lie below the dim.
    EXPECT_EQ(engine::ui::UIPanel::Find(dim), w->CachedPanel());
}

TEST_F(HOCompleteWindowTest, NoScoreNoEffectNoStar) {
    auto* w = Win(100, 0);
    ASSERT_TRUE(w);
    int stars = 0;
    w->OnNewStar.Add([&](int) { ++stars; });
    // With nothing scored there is nothing to count down. These frames go well past the
    // half-second wait after which the counting would have begun.
    Frames(120);
    EXPECT_FALSE(w->ProgressRunning());
    EXPECT_TRUE(sounds.empty() || std::count(sounds.begin(), sounds.end(), "HOScorePoints") == 0);
    EXPECT_EQ(stars, 0);
}

TEST_F(HOCompleteWindowTest, OneToThreeStarsRaisesTwoNewStarsFilledInTurn) {
    // 100 + 360 is 460, which passes both 250 and 450, the starts of the second and the third
    // star.
    auto* w = Win(100, 360);
    ASSERT_TRUE(w);
    std::vector<int> stars;
    w->OnNewStar.Add([&](int n) { stars.push_back(n); });
    // Both stars have been reported by the time the counting ends. Their fills go on after it, one
    // at a time, so they need a wait of their own below.
    for (int i = 0; i < 400 && w->ProgressRunning(); ++i) Frames(1);
    EXPECT_EQ(stars, (std::vector<int>{2, 3}));
    auto* s = w->stars.Get(w);
    Frames(24);  // 0.4 s of the first fill
    EXPECT_GT(s->StarFill(2), 0.f);
    EXPECT_EQ(s->StarFill(3), 0.f) << "the third waits for the second";
    for (int i = 0; i < 200 && !w->StarsFilled(); ++i) Frames(1);
    EXPECT_EQ(s->StarFill(2), 1.f);
    EXPECT_EQ(s->StarFill(3), 1.f);
}

TEST_F(HOCompleteWindowTest, ADisposedGameEndsTheRoutine) {
    auto* w = Win(100, 360);
    ASSERT_TRUE(w);
    int stars = 0;
    w->OnNewStar.Add([&](int) { ++stars; });
    // 35 frames are about 0.58 s, just past the wait and still short of the 150 points that lead
    // to the second star. A star reported later could come only from a routine that went on
    // running.
    Frames(35);
    // Only the launcher's pointer is cleared; the fixture still holds its own pointer to the play.
    launcher->Game.reset();
    Frames(120);
    EXPECT_FALSE(w->ProgressRunning());
    EXPECT_EQ(stars, 0);
}

TEST_F(HOCompleteWindowTest, TheSavedChoiceTurnsTheFirstCloseIntoTheVideo) {
    Player()->AlwaysDoubleReward = true;
    Player()->VideoAdsHONum = 0;  // the daily count stops at zero
    auto* w = Win(100, 10);
    ASSERT_TRUE(w);
    // Read before the video starts, so the differences below are the doubled part alone.
    const int coins = DropsOf("Items.Resources.Coins"), xp = DropsOf("Items.Resources.XP");
    int ended = 0;
    // The signal is static and the handler refers to a local counter, so the handler is removed
    // before the test returns.
    auto c = HOCompleteWindowViewController::OnRewardVideoEnded.Add([&] { ++ended; });
    w->Close();
    ASSERT_TRUE(video) << "the first close starts the video";
    EXPECT_EQ(videoPlace, "HODoubleReward");
    EXPECT_EQ(Player()->VideoAdsHONum, 0);
    EXPECT_TRUE(launcher->CompleteWindow) << "and the window stays";
    w->Close();  // while it plays nothing more happens
    // One event goes out when the video starts and a second, with the result, when it ends; a
    // repeated close in between must add none.
    EXPECT_EQ(Sent("Advertisment").size(), 1u);
    video(true);
    HOCompleteWindowViewController::OnRewardVideoEnded.Remove(c);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(DropsOf("Items.Resources.Coins"), coins + w->Data.Coins);
    EXPECT_EQ(DropsOf("Items.Resources.XP"), xp + w->Data.XP);
    const auto ads = Sent("Advertisment");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[1].strings.at("Result"), "True");
    EXPECT_EQ(ads[0].strings.at("Location"), "HODoubleReward");
    const auto views = Sent("AdView");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].strings.at("Placement"), "HODoubleReward");
    EXPECT_EQ(views[0].strings.at("Mediation"), w->mediationName);
    // The test asks for no further close: the end of the video sets it off.
    for (int i = 0; i < 120 && launcher->CompleteWindow; ++i) Frames(1);
    EXPECT_FALSE(launcher->CompleteWindow) << "the second close, after the video, closes";
}

TEST_F(HOCompleteWindowTest, AFailedVideoPaysNothing) {
    Player()->AlwaysDoubleReward = true;
    {
        auto* w = Win(100, 10);
        ASSERT_TRUE(w);
        const int coins = DropsOf("Items.Resources.Coins");
        w->Close();
        ASSERT_TRUE(video);
        video(false);
        EXPECT_EQ(DropsOf("Items.Resources.Coins"), coins);
        // A failed video still reports its result, but it sends no AdView, and the window closes
        // all the same.
        EXPECT_EQ(Sent("Advertisment").back().strings.at("Result"), "False");
        EXPECT_TRUE(Sent("AdView").empty());
        for (int i = 0; i < 120 && launcher->CompleteWindow; ++i) Frames(1);
        EXPECT_FALSE(launcher->CompleteWindow);
    }
}

TEST_F(HOCompleteWindowTest, OfflineTheSavedChoiceGivesUpAndCloses) {
    Player()->AlwaysDoubleReward = true;
    app().device().internetReachable = false;
    auto* w = Win(100, 10);
    ASSERT_TRUE(w);
    const int coins = DropsOf("Items.Resources.Coins");
    // One close is enough here: with no video started there is no callback to wait for, so the
    // same call shows the notice and goes on to close.
    w->Close();
    EXPECT_FALSE(video);
    EXPECT_EQ(noInternet, 1);
    EXPECT_EQ(DropsOf("Items.Resources.Coins"), coins);
    for (int i = 0; i < 120 && launcher->CompleteWindow; ++i) Frames(1);
    EXPECT_FALSE(launcher->CompleteWindow) << "the offer is given up and the window closes";
}

TEST_F(HOCompleteWindowTest, WithoutAVideoTheDoubleIsPaidAsIfWatched) {
    auto* w = Win(100, 10);
    ASSERT_TRUE(w);
    // The window opened while a video was ready and the video is gone at the click; the player is
    // still paid in full.
    videoReady = false;
    const int coins = DropsOf("Items.Resources.Coins");
    w->OnDoubleRewardClicked();
    EXPECT_FALSE(video);
    EXPECT_EQ(DropsOf("Items.Resources.Coins"), coins + w->Data.Coins);
    EXPECT_TRUE(w->adShown);
    // The first click has set adShown, so this one pays nothing and the total stays at one extra
    // Data.Coins.
    w->OnDoubleRewardClicked();  // once per window
    EXPECT_EQ(DropsOf("Items.Resources.Coins"), coins + w->Data.Coins);
}

TEST_F(HOCompleteWindowTest, ChangingTheToggleSendsAndSavesTheChoice) {
    auto* w = Win(100, 10);
    ASSERT_TRUE(w);
    auto* toggle = w->doubleRewardToggle.Get(w);
    ASSERT_TRUE(toggle);
    // The player may be below level four, which hides the toggle, so it is switched on by hand and
    // given a frame before use.
    toggle->gameObject()->SetActive(true);
    Frames(1);
    toggle->Set(false, true);  // unchanged
    EXPECT_TRUE(Sent("HODoubleRewardCheckBox").empty());
    toggle->Set(true, true);
    const auto sent = Sent("HODoubleRewardCheckBox");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].strings.at("Value"), "True");
    EXPECT_EQ(sent[0].strings.at("Location"), "Greenhouse");
    EXPECT_TRUE(Player()->AlwaysDoubleReward);
}

// ---- the fail window

TEST(HOFailWindowPercent, StarStartIsZeroTopStarIsFullHalvesGoToEven) {
    struct Case {
        int p, low, high, percent;
    };
    // Halves go to the even number: 1 of 200 is 0.5% and gives 0, 3 is 1.5% and gives 2, 5 is 2.5%
    // and gives 2, 7 is 3.5% and gives 4. Points outside the range are held to 0 or 100, and an
    // empty range such as 1000..1000 gives 100 without a division by zero.
    for (const Case c : {Case{250, 250, 450, 0}, Case{1200, 1000, 1000, 100}, Case{1, 0, 200, 0}, Case{3, 0, 200, 2},
                         Case{5, 0, 200, 2}, Case{7, 0, 200, 4}, Case{500, 250, 450, 100}, Case{100, 250, 450, 0}})
        EXPECT_EQ(HOFailWindowViewController::Percent(c.p, c.low, c.high), c.percent)
            << c.p << " in " << c.low << ".." << c.high;
}

TEST_F(HOEndWindowsTest, FailWindowShowsMasteryPictureAndPopup) {
    Mount("Greenhouse", 350);
    Play(40);
    launcher->CloseGameFromFail();
    auto* w = dynamic_cast<HOFailWindowViewController*>(launcher->CompleteWindow.Get());
    ASSERT_TRUE(w);
    // The percent is counted within the star: (350 - 250) / (450 - 250) is 50%. The bar shows 350
    // of 450 instead, about 0.78, and the popup adds the 100 points still missing.
    EXPECT_EQ(Label(w, "Body/Percent"), "50%");
    EXPECT_EQ(w->skillProgress.Get(w)->value(), 350.f / 450.f);
    EXPECT_EQ(Label(w, "Body/LevelPopup/Label"),
              engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_PreviewWindow_LevelPopup"),
                                         {"350", "450", "100"}));
    EXPECT_EQ(w->Stars.Get(w)->StarFill(1), 1.f);
    w->OnProgressBarStartClick();
    auto* popup = w->levelPopupPanel.Get(w);
    w->OnProgressBarEndClick();
    // Sixty frames after the release the fade has begun but is not over, which is when a new press
    // must bring the popup back.
    Frames(60);
    EXPECT_LT(popup->alpha(), 1.f);
    w->OnProgressBarStartClick();  // a press within the fade cancels it
    EXPECT_EQ(popup->alpha(), 1.f);
    // Here -1 means that no hiding is pending. The long wait after it shows that the cancelled
    // tween does not come back to hide the popup.
    EXPECT_EQ(w->hidePopupTween, -1);
    Frames(400);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(CloseAndReturn());
}
