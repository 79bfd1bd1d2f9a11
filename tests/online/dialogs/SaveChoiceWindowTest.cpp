// The save choice window from the shipped template: the server panel's values, a back key that changes
// nothing, the keep-on-top monitor (paused under its own confirmation) and the confirmation's two answers.
#include <gtest/gtest.h>

#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsTestSupport.h"
#include "online/dialogs/ReplaceSaveFromServerWithVersionsViewController.h"
#include "online/storage/QuillmereFirstLoginSyncAlgorithm.h"
#include "platform/ui/input/UICamera.h"
#include "scene/InputManager.h"

namespace {

using ChoiceWindow = ReplaceSaveFromServerWithVersionsViewController;

class SaveChoiceWindowTest : public guitest::WindowsFixture {
protected:
    SaveChoiceWindowTest() { wm = Manager(false); }
    // Waits until the window is visible and its monitor runs, as the tests rely on both; if either
    // does not come about, the result is null and the caller's ASSERT_NE stops the test.
    ChoiceWindow* Open(QuillmereSyncAlgorithm::Metadata server) {
        const auto ref = wm->CreateWindow(std::make_shared<ReplaceFormServerWithVersionsStarter>(
            QuillmereSyncAlgorithm::MetadataVersion(std::move(server))));
        auto* w = ref ? dynamic_cast<ChoiceWindow*>(ref->View()) : nullptr;
        if (!w) return nullptr;
        w->Show();
        return StepUntil([&] { return w->State() == ViewController::WindowState::Visible && w->MonitorRunning(); })
                   ? w
                   : nullptr;
    }
    // Shows a second, unrelated window, which opens above the choice and gives the monitor
    // something to react to.
    ViewController* OpenQuit() {
        const auto ref = wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Quit", "QuitWindow"));
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        StepUntil([&] { return w && w->State() == ViewController::WindowState::Visible; });
        return w;
    }
    // The label is passed as a pointer to member, so one helper reads whichever label of the panel
    // is wanted. A missing label gives a text that matches no expected value, which makes the
    // comparison fail without a null access.
    static std::string Text(SaveSource* source, engine::ui::ObjectRef<engine::ui::UILabel> SaveSource::*label) {
        auto* l = (source->*label).Get(source);
        return l ? l->text() : "(no label)";
    }
    WindowsManager* wm = nullptr;
};

TEST_F(SaveChoiceWindowTest, TheServerPanelShowsItsMetadataWithZeroForAMissingEntryAndTheBackKeyDoesNothing) {
    auto* w = Open({{"format", "5"}, {"level", "4"}, {"xp", "90"}, {"coins", "310"}, {"crystals", "12"}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ChoiceWindow::Instance(), w);
    auto* server = w->serverSource.Get(w);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(Text(server, &SaveSource::level), "4");
    EXPECT_EQ(Text(server, &SaveSource::energy), "0") << "no energy entry";
    EXPECT_EQ(Text(server, &SaveSource::crystals), "12");
    EXPECT_EQ(Text(server, &SaveSource::coins), "310");
    // Raised directly, as if the back key had been pressed. The 30 frames leave time for a closing
    // to show, since a state read at once could still be Visible while a close was starting.
    InputManager::OnBackButtonPressed.Raise();
    Frames(30);
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible);
    EXPECT_EQ(ChoiceWindow::Instance(), w);
}

TEST_F(SaveChoiceWindowTest, AWindowAboveIsCoveredTheNextFrameExceptUnderTheConfirmationAndNoReturnsToTheChoice) {
    auto* w = Open({{"format", "5"}, {"xp", "90"}});
    ASSERT_NE(w, nullptr);
    int decisions = 0;
    w->OnDecisionMade.Add([&](ChoiceWindow*, bool) { ++decisions; });
    ASSERT_NE(OpenQuit(), nullptr);
    // A single frame has to be enough for the monitor to notice the window above and lift the
    // choice; the topmost view comes first in VisibleViews().
    Frames(1);
    ASSERT_FALSE(wm->VisibleViews().empty());
    EXPECT_EQ(wm->VisibleViews().front(), w) << "brought back to the top";

    // Selecting a side only opens the question. Nothing is reported through OnDecisionMade until
    // it is answered, which the counter checks at the end.
    w->OnServerSelected();
    ASSERT_TRUE(StepUntil(
        [&] { return w->Confirmation() && w->Confirmation()->State() == ViewController::WindowState::Visible; }));
    // The monitor has to rest while the question is open, or it would lift the choice above its
    // own confirmation. The five frames give a monitor that still ran time to do so.
    EXPECT_FALSE(w->MonitorRunning());
    Frames(5);
    EXPECT_EQ(wm->VisibleViews().front(), w->Confirmation()) << "the question stays above its window";

    // The right button is No and the left one, used in the next test, is Yes.
    auto* no = w->Confirmation()->ButtonRight.Get(w->Confirmation());
    ASSERT_NE(no, nullptr);
    engine::ui::UICamera::Click(no->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !w->Confirmation(); }));
    // Waited for separately, because the monitor need not be running again in the same frame in
    // which the confirmation disappears.
    ASSERT_TRUE(StepUntil([&] { return w->MonitorRunning(); })) << "the choice again, watched";
    EXPECT_EQ(decisions, 0);
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible);
}

TEST_F(SaveChoiceWindowTest, YesReportsTheChoiceOnceAndLeavesTheClosingToTheSynchronisation) {
    // Both sides go through the same steps: the server must report {true} and the device {false},
    // each exactly once.
    for (const bool server : {true, false}) {
        auto* w = Open({{"format", "5"}, {"xp", "90"}});
        ASSERT_NE(w, nullptr);
        std::vector<bool> decisions;
        w->OnDecisionMade.Add([&](ChoiceWindow*, bool download) { decisions.push_back(download); });
        server ? w->OnServerSelected() : w->OnDeviceSelected();
        ASSERT_TRUE(StepUntil(
            [&] { return w->Confirmation() && w->Confirmation()->State() == ViewController::WindowState::Visible; }));
        auto* yes = w->Confirmation()->ButtonLeft.Get(w->Confirmation());
        ASSERT_NE(yes, nullptr);
        engine::ui::UICamera::Click(yes->gameObject());
        Frames(30);
        EXPECT_EQ(decisions, std::vector<bool>{server}) << server;
        // After Yes the window is marked to go with the level, yet it stays visible, since the
        // transfer it started may still need it.
        EXPECT_TRUE(w->DestroyOnLevelEnd);
        EXPECT_EQ(w->State(), ViewController::WindowState::Visible) << "still open until the sync closes it";
        // The test closes the window in place of the synchronisation. Instance() must be null
        // before the next round, so that the second pass works with a new window and not the old
        // one.
        w->Close();
        ASSERT_TRUE(StepUntil([&] { return !ChoiceWindow::Instance(); }));
    }
}

// Without a backend every transfer fails: the download's failure leaves the choice open, the upload's ends it.
TEST_F(SaveChoiceWindowTest, AFailedDownloadKeepsTheChoiceOpenAndAFailedUploadClosesItWithFalse) {
    auto algorithm = std::make_shared<QuillmereFirstLoginSyncAlgorithm>("AbC1");
    std::vector<bool> results;
    algorithm->Init(nullptr, [&](bool res) { results.push_back(res); });
    // The algorithm creates the window itself, so the test reaches it through Instance() once it
    // is visible.
    algorithm->ShowDownloadQuestion({{"format", "5"}, {"xp", "90"}});
    ASSERT_TRUE(StepUntil([&] {
        auto* w = ChoiceWindow::Instance();
        return w && w->State() == ViewController::WindowState::Visible;
    }));
    auto* w = ChoiceWindow::Instance();
    w->OnDownloadClicked();
    ASSERT_TRUE(StepUntil([&] { return MessageBox::ActiveMessages() > 0; })) << "Failed to download save";
    EXPECT_TRUE(results.empty()) << "the choice is still to be made";
    // Exactly one handler must be listening after the failure: with none the next choice would go
    // unheard, with two it would be reported twice.
    EXPECT_EQ(w->OnDecisionMade.Count(), 1u) << "the handler is back";
    EXPECT_TRUE(QuillmereFirstLoginSyncAlgorithm::QuestionPending());
    EXPECT_EQ(ChoiceWindow::Instance(), w);

    // The same window now takes the other choice, which shows that the failed download left it
    // usable.
    w->OnContinueClicked();
    // Both conditions are awaited because the result and the disappearance of the window may fall
    // in different frames.
    ASSERT_TRUE(StepUntil([&] { return !results.empty() && !ChoiceWindow::Instance(); }));
    EXPECT_EQ(results, std::vector<bool>{false}) << "the upload failed; reported once";
    EXPECT_FALSE(QuillmereFirstLoginSyncAlgorithm::QuestionPending());
}

}  // namespace
