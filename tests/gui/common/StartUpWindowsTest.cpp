/*
 * Tests the two windows of the start screen: the progress window with its tip, bar and percentage,
 * and the play window with its play, sign-in and options buttons. The fixture sets up the windows
 * manager and English texts, since tips are drawn from the current localization. The play window
 * reports clicks through events and listens to a static event for changes of the player id, so the
 * tests check that it stops listening when destroyed. Dialogs it opens are found by counting
 * message boxes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedString.h"
#include "gui/common/MessageBox.h"
#include "gui/common/PlayButtonViewController.h"
#include "gui/common/StartUpProgressViewController.h"
#include "gui/windows/WindowsTestSupport.h"
#include "online/PlayfabController.h"
#include "online/StartUpScene.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputManager.h"

namespace {

using Progress = StartUpProgressViewController;
using Play = PlayButtonViewController;

class StartUpWindows : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        wm = Manager(false);
        InstancesManager::LocalizationInit();
        ASSERT_NE(LocalizationManager::Current(), nullptr);
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
    }
    // The controller's events are static and outlive a test, so they are reset before the next
    // one.
    ~StartUpWindows() override { PlayfabController::ResetForTests(); }
    // Unlike OpenPlay, this does not call Show: the tests read the window's contents straight
    // after its creation.
    Progress* OpenProgress() {
        auto ref = wm->CreateWindow<Progress>(nullptr, std::make_shared<StartUpProgressStarter>());
        return ref ? ref->View() : nullptr;
    }
    Play* OpenPlay() {
        auto ref = wm->CreateWindow<Play>(nullptr, std::make_shared<PlayButtonStarter>());
        Play* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        return w;
    }
    int OpenBoxes() { return static_cast<int>(wm->GetAllWindows("Common_MessageBox", true).size()); }
    WindowsManager* wm = nullptr;
};

TEST_F(StartUpWindows, TheProgressWindowPicksOneShippedTipAndIsTheInstanceWhileItLives) {
    // A set drops repeated tips, so its size is the number of different ones seen in 30 draws.
    std::set<std::string> tips;
    for (int i = 0; i < 30; ++i) tips.insert(Progress::GetTip());
    EXPECT_GT(tips.size(), 1u) << "the tip is drawn at random";
    for (auto& t : tips) EXPECT_FALSE(t.empty());
    auto* w = OpenProgress();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Progress::Instance(), w);
    EXPECT_EQ(tips.count(w->tips.Get(w)->text()), 1u);
    // The static instance must be cleared together with the window, or later callers would hold a
    // destroyed one.
    w->DestroyWindow(true);
    EXPECT_EQ(Progress::Instance(), nullptr);
}

TEST_F(StartUpWindows, ALocaleWithoutTipsGivesAnEmptyTipLabel) {
    auto* lm = LocalizationManager::Current();
    for (auto& id : lm->CurLocalization()->GetItemsIDs<LocalizedString>())
        if (id.rfind(Progress::TipPrefix, 0) == 0) lm->RemoveItem(id);
    EXPECT_EQ(Progress::GetTip(), "");
    auto* w = OpenProgress();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tips.Get(w)->text(), "");
}

TEST_F(StartUpWindows, TheProgressBarFollowsAndASetAfterTheBarWasRemovedOnlyStores) {
    auto* w = OpenProgress();
    ASSERT_NE(w, nullptr);
    w->SetLoadingProgress(0.4f);
    EXPECT_FLOAT_EQ(w->progressBar.Get(w)->value(), 0.4f);
    auto* percent = w->percent.Get(w);
    ASSERT_NE(percent, nullptr) << "the shipped window shows the share";
    // The text is rounded and limited to 0 to 100: 0.996 becomes 99.6 and shows 100%, 1.5 also
    // shows 100% and -0.2 shows 0%.
    for (const auto& [value, text] : {std::pair{0.f, "0%"}, std::pair{0.4f, "40%"}, std::pair{0.996f, "100%"},
                                      std::pair{1.5f, "100%"}, std::pair{-0.2f, "0%"}}) {
        w->SetLoadingProgress(value);
        EXPECT_EQ(percent->text(), text) << value;
    }
    // Progress may still be reported after the bar is gone. The value has to be stored without
    // reaching for the destroyed bar.
    engine::GameObject::DestroyImmediate(w->progressBar.Get(w)->gameObject());
    w->SetLoadingProgress(0.7f);
    EXPECT_FLOAT_EQ(w->LoadingProgress(), 0.7f);
}

TEST_F(StartUpWindows, ThePlayWindowHidesTheSignInButtonsAgainWhenThePlayerIdChanges) {
    auto* w = OpenPlay();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeInfo->GetGroup(), "Loading");
    EXPECT_EQ(w->TypeInfo->GetName(), "PlayButtonView");
    auto* fb = w->facebookButton.Get(w);
    auto* apple = w->appleButton.Get(w);
    EXPECT_FALSE(fb->activeSelf());
    EXPECT_FALSE(apple->activeSelf());
    // Both buttons start hidden, so they are switched on by hand. Otherwise the event below would
    // have nothing visible to undo.
    fb->SetActive(true);
    apple->SetActive(true);
    PlayfabController::OnPlayFabIDChanged.Raise("player-2");
    EXPECT_FALSE(fb->activeSelf());
    EXPECT_FALSE(apple->activeSelf());
    w->DestroyWindow(true);
    PlayfabController::OnPlayFabIDChanged.Raise("player-3");  // nobody listens any more
    // A count of 0 proves that the window removed its listener. One left behind would be called
    // for a destroyed window.
    EXPECT_EQ(PlayfabController::OnPlayFabIDChanged.Count(), 0u);
}

// The start screen's options button wears the options icon the town's options button wears, not the close
// button's cross, which would read as "leave".
TEST_F(StartUpWindows, ThePlayWindowsOptionsButtonShowsTheOptionsIcon) {
    auto* w = OpenPlay();
    ASSERT_NE(w, nullptr);
    auto* button = w->optionsButton.Get(w);
    ASSERT_NE(button, nullptr);
    auto* icon = button->GetComponent<engine::ui::UISprite>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->spriteName(), "button_options");
}

TEST_F(StartUpWindows, PlayAndSignInButtonsReportThroughTheirEvents) {
    auto* w = OpenPlay();
    ASSERT_NE(w, nullptr);
    int play = 0, facebook = 0, apple = 0;
    w->OnPlayButtonClick.Add([&] { ++play; });
    w->OnFacebookButtonClick.Add([&] { ++facebook; });
    w->OnAppleButtonClick.Add([&] { ++apple; });
    // The play button is clicked through the camera and so waits for the window to be visible. The
    // sign-in handlers further down are called directly.
    ASSERT_TRUE(StepUntil([&] { return w->State() == ViewController::WindowState::Visible; }));
    engine::ui::UICamera::Click(w->playButton.Get(w));
    EXPECT_EQ(play, 1);
    w->facebookButton.Get(w)->SetActive(true);
    w->OnFacebookButtonClicked();
    EXPECT_EQ(facebook, 1);
    // A sign-in button hides itself once its event is raised, so it cannot be pressed twice.
    EXPECT_FALSE(w->facebookButton.Get(w)->activeSelf());
    // Switched off between the two sign-ins, because the Facebook handler checks the connection
    // and the Apple one does not.
    app().device().internetReachable = false;
    w->appleButton.Get(w)->SetActive(true);
    w->OnAppleButtonClicked();
    EXPECT_EQ(apple, 1) << "no internet test for Apple";
    EXPECT_FALSE(w->appleButton.Get(w)->activeSelf());
}

TEST_F(StartUpWindows, FacebookOfflineOpensTheNoInternetBoxAndRaisesNothing) {
    auto* w = OpenPlay();
    ASSERT_NE(w, nullptr);
    int facebook = 0;
    w->OnFacebookButtonClick.Add([&] { ++facebook; });
    w->facebookButton.Get(w)->SetActive(true);
    app().device().internetReachable = false;
    w->OnFacebookButtonClicked();
    EXPECT_EQ(facebook, 0);
    // The button stays, as no sign-in has begun and the player can try again.
    EXPECT_TRUE(w->facebookButton.Get(w)->activeSelf());
    EXPECT_EQ(OpenBoxes(), 1);
}

TEST_F(StartUpWindows, ThePlayWindowGoesBehindOthersAndTheBackKeyAsksBeforeQuitting) {
    // The other window is itself a message box and is included in OpenBoxes. That is why the count
    // is taken before the back key and compared with one more.
    auto other = wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Common", "MessageBox"));
    ASSERT_TRUE(other && other->View());
    other->View()->Show();
    auto* w = OpenPlay();
    ASSERT_NE(w, nullptr);
    // The play window opens second but still lies at the lower depth, so a box that is already
    // open stays in front of it.
    EXPECT_LT(w->Depth(), other->View()->Depth());
    const int before = OpenBoxes();
    w->OnBackButton();
    EXPECT_EQ(OpenBoxes(), before + 1);
    // The key by itself opens the question and does not yet request the quit.
    EXPECT_FALSE(app().QuitRequested());
}

}  // namespace
