/*
 * Drives the HUD's pause, close and back buttons, the application's pause signal and the wrong-tap
 * window, and checks how each one holds and releases the play. Two pieces of state tie the cases
 * together: the set of pause requests and the game timer, which can run again once no request is
 * left. A button leads to the pause window or to a message box, whose answer either resumes or
 * fails the play. Closing takes frames to complete, so the cases step before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "gui/common/MessageBoxViewController.h"
#include "ho_ui/hud/HUDSupport.h"
#include "ho_ui/pause/FailureTapPauseView.h"
#include "ho_ui/pause/HOPauseTapWindowController.h"
#include "platform/base/Strings.h"

namespace {

class HOPauseWindowsTest : public qmtest::HUDWorld {
protected:
    // Looked up anew on each call because the instance becomes null once the window has closed.
    HOPauseTapWindowController* Pause() { return HOPauseTapWindowController::Instance(); }
};

}  // namespace

TEST_F(HOPauseWindowsTest, TwoPressesOpenOneWindowThatHoldsThePlayPaused) {
    Open(60);
    hud->OnPauseButtonClick();
    auto* first = Pause();
    ASSERT_TRUE(first);
    // The second press must not add a request: with two entries, the single Close below would
    // leave the play paused.
    hud->OnPauseButtonClick();
    EXPECT_EQ(Pause(), first);
    EXPECT_EQ(game->PauseSetCalling.size(), 1u);
    EXPECT_TRUE(game->GetTimer()->Paused());
    EXPECT_TRUE(first->CloseButton.Get(first)->activeSelf());
    first->Close();
    Step(10);
    EXPECT_FALSE(Pause());
    EXPECT_TRUE(game->PauseSetCalling.empty());
    EXPECT_FALSE(game->GetTimer()->Paused());
}

TEST_F(HOPauseWindowsTest, AnApplicationPauseOpensItAndClosingResumesOnlyWhenThatPauseEnded) {
    Open(60);
    InstancesManager::OnPause.Raise(true);
    auto* window = Pause();
    ASSERT_TRUE(window) << "no other window was open";
    // One request comes from the application and one from the window it opened. Closing the window
    // removes its own, and the timer waits for the other.
    EXPECT_EQ(game->PauseSetCalling.size(), 2u);
    window->Close();
    Step(10);
    EXPECT_EQ(game->PauseSetCalling.size(), 1u);
    EXPECT_TRUE(game->GetTimer()->Paused()) << "the application is still paused";
    InstancesManager::OnPause.Raise(false);
    Step(1);
    EXPECT_FALSE(game->GetTimer()->Paused());
}

TEST_F(HOPauseWindowsTest, InATutorialThereIsNoLeaveButton) {
    Open(60, true);
    hud->OnPauseButtonClick();
    ASSERT_TRUE(Pause());
    EXPECT_FALSE(Pause()->CloseButton.Get(Pause())->activeSelf());
}

TEST_F(HOPauseWindowsTest, LeavingEndsThePauseRequestOnceAndFailsThePlay) {
    Open(60);
    hud->OnPauseButtonClick();
    ASSERT_TRUE(Pause());
    int resumes = 0;
    // Added after the pause has begun, so it counts resumes only. Exactly one is expected although
    // both the answer and the closing window end the play's pause.
    game->OnGamePause.Add([&](bool paused) { resumes += paused ? 0 : 1; });
    Pause()->OnButtonCloseClick();
    auto* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->MessageTextId(), "ID_Text_MessageDoYouReallyExitFromHO");
    // The right button confirms leaving, the left one stays.
    box->OnButtonRightClicked(nullptr);
    Step(10);
    EXPECT_FALSE(Pause());
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(game->PauseSetCalling.empty());
    EXPECT_TRUE(fail);
}

// The question pauses the timer in both passes, so staying has to restore the earlier state and
// not simply resume.
TEST_F(HOPauseWindowsTest, StayingInTheExitQuestionKeepsAnAlreadyPausedTimerPaused) {
    for (bool pausedBefore : {false, true}) {
        Open(60);
        if (pausedBefore) game->PauseTimer();
        hud->OnCloseButtonClick();
        EXPECT_TRUE(game->GetTimer()->Paused());
        auto* box = Box();
        ASSERT_TRUE(box);
        box->OnButtonLeftClicked(nullptr);
        Step(10);
        EXPECT_EQ(game->GetTimer()->Paused(), pausedBefore) << pausedBefore;
        EXPECT_FALSE(fail);
        // The next pass opens a fresh play, so the old HUD is destroyed at once and its pointer
        // cleared before the game is disposed.
        engine::GameObject::DestroyImmediate(hud->gameObject());
        hud = nullptr;
        game->Dispose();
    }
}

TEST_F(HOPauseWindowsTest, TheBackKeyAsksTheQuestionOrInATutorialOpensTheQuitWindow) {
    int quits = 0;
    const auto saved = HOMainPanelViewController::createQuitGameWindow;
    // Counts requests for the quit window and returns null, so no window is built. The factory is
    // static, hence the saved copy.
    HOMainPanelViewController::createQuitGameWindow = [&]() -> ViewController* {
        ++quits;
        return nullptr;
    };
    Open(60, true);
    hud->OnBackButton();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Box());
    // Clearing the flag on the same HUD sends the next back key to the question; the quit count
    // stays at 1.
    hud->NoCloseForTutorial = false;
    hud->OnBackButton();
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(Box());
    EXPECT_EQ(Box()->MessageTextId(), "ID_Text_MessageDoYouReallyExitFromHO");
    HOMainPanelViewController::createQuitGameWindow = saved;
}

TEST_F(HOPauseWindowsTest, AWrongTapPauseCountsDownEachSecondAndClosesAtTheEnd) {
    auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    localization->overrideSystemLanguage = false;
    localization->Init();
    localization->LoadAllLocalizationData();
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm->CreateWindow(std::make_shared<FailureTapPauseStarter>(5));
    auto* view = ref ? dynamic_cast<FailureTapPauseView*>(ref->View()) : nullptr;
    ASSERT_TRUE(view);
    view->Show();
    auto* label = view->timerLabel.Get(view);
    ASSERT_TRUE(label);
    // The expected text is built from the localized pattern, so the localization data has to be
    // loaded before the view shows.
    const std::string pattern = MessageBoxViewController::LocalizedText(FailureTapPauseView::TitleId);
    auto shown = [&](int s) { return engine::str::FormatIndexed(pattern, {std::to_string(s)}); };
    EXPECT_EQ(label->text(), shown(5));
    // Guards against a pattern without a place for the number, which would satisfy the comparison
    // above at any second.
    EXPECT_NE(label->text().find(" 5 "), std::string::npos) << label->text();
    // Ten steps take one second off. After 40 steps the label reads 1, and the 15 that follow pass
    // the end at step 50.
    for (int s = 4; s >= 1; --s) {
        Step(10);
        EXPECT_EQ(label->text(), shown(s)) << s;
    }
    // The reference turns false when the view is destroyed, whereas the raw pointer could no
    // longer be tested.
    engine::Ref<FailureTapPauseView> alive(view);
    Step(15);
    EXPECT_FALSE(alive) << "closed when the time ran out";
}
