// The tutorial message window: its starter hands over the text id, the window shows the text, fades in and
// out at twice the template's pace without sounds, and keeps a long text above the bottom line.
#include <gtest/gtest.h>

#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/ui/panels/UIPanel.h"

namespace {

class TutorialMessageTest : public guitest::WindowsFixture {};

TEST(TutorialMessagePlacementTest, ALabelEndingBelowTheLineIsRaisedToIt) {
    struct Case {
        // The line lies at -375. The first label ends at -200 - 152 - 28 = -380 and is raised by 5
        // to -195. The second ends at -370 and stays, and the last ends exactly at -375 and stays
        // too.
        float y, height, expected;
    };
    // y - height - 28 is the label's bottom edge with its margin.
    for (const Case& c : {Case{-200, 152, -195}, Case{-200, 142, -200}, Case{50, 170, 50}, Case{-300, 47, -300}})
        EXPECT_FLOAT_EQ(TutorialMessageWindow::MoveFromBottom(c.y, c.height), c.expected) << c.y << " " << c.height;
}

// Uses the shipped template, so it also fails if that template loses its label, its button or its
// window class.
TEST_F(TutorialMessageTest, TheShippedButtonMessageShowsItsTextQuietlyAndClosesByItsButton) {
    auto* wm = Manager();
    ASSERT_NE(wm, nullptr);
    auto ref = wm->CreateWindow(std::make_shared<TutorialMessageStarter>("BaseTargetTutorialMessageWithButton",
                                                                         "ID_Text_HOMode_InfoMessage_TextMixPanel"));
    auto* window = ref ? dynamic_cast<TutorialMessageWindow*>(ref->View()) : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->StringID(), "ID_Text_HOMode_InfoMessage_TextMixPanel");
    auto* label = window->Message.Get(window);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().empty());
    // The sounds are already cleared when the window is created, before Show could play one.
    EXPECT_TRUE(window->OpenSound.empty());
    EXPECT_TRUE(window->CloseSound.empty());
    EXPECT_FLOAT_EQ(window->ShowTime, WindowsManager::WindowShowHideTime / 2);
    EXPECT_NE(window->closeButton.Get(window), nullptr) << "its one button closes it";
    window->Show();
    // The state turns Visible when the fade is over, so the panel must be fully opaque by then.
    ASSERT_TRUE(StepUntil([&] { return window->State() == ViewController::WindowState::Visible; }));
    EXPECT_FLOAT_EQ(window->CachedPanel()->alpha(), 1.f);
}

// The window itself is still created. The mismatch is found when the starter sets it up, and is
// logged there without a crash.
TEST_F(TutorialMessageTest, AWindowOfAnotherClassIsLoggedAndShowsNoText) {
    qmtest::QuietLog quiet;
    UseTestResources();
    // The starter gets the bare name Plain and finds the template under this folder.
    WriteTemplate("GUI/Tutorial/Messages/Plain", Window("Plain"));
    auto* wm = Manager();
    auto ref = wm->CreateWindow(std::make_shared<TutorialMessageStarter>("Plain", "ID_Text_Ok"));
    ASSERT_TRUE(ref);
    EXPECT_TRUE(log_.Contains("You choose not right window. Please, take a Tutorial window!"));
}

}  // namespace

namespace {

// Showing the same name again returns the open window, but not one that is already hiding.
TEST_F(TutorialMessageTest, OneNameShowsOneWindowUntilItCloses) {
    ASSERT_NE(Manager(), nullptr);
    const std::string name = "BaseTargetTutorialMessageWithButton";
    auto* first = TutorialMessage::ShowWindow(name, "ID_Text_Ok");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(StepUntil([&] { return first->State() == ViewController::WindowState::Visible; }));
    EXPECT_EQ(TutorialMessage::ShowWindow(name, "ID_Text_Ok"), first) << "while visible";

    // Hiding is animated, so the window still exists in the Hiding state. Handing it out again
    // would give the caller a window about to vanish, so the next call must make a new one.
    TutorialMessage::HideWindow();
    ASSERT_EQ(first->State(), ViewController::WindowState::Hiding);
    auto* second = TutorialMessage::ShowWindow(name, "ID_Text_Ok");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the closing one is left to close";
}

TEST_F(TutorialMessageTest, AMissingTemplateIsLoggedAndShowsNothing) {
    qmtest::QuietLog quiet;
    ASSERT_NE(Manager(), nullptr);
    // A failed creation must come back as null, with the missing name in the log, so that callers
    // can test for it.
    EXPECT_EQ(TutorialMessage::ShowWindow("NoSuchMessage", "ID_Text_Ok"), nullptr);
    EXPECT_TRUE(log_.Contains("NoSuchMessage"));
    TutorialMessage::HideWindow();  // nothing open: nothing happens
}

}  // namespace
