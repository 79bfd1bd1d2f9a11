/*
 * Opens message boxes through the windows manager and checks their buttons, texts, identity and
 * closing. ShowMessageBox takes a text id with up to two actions and captions, or a prepared
 * information object, and the box keeps just the buttons these call for. The tests step a frame
 * before looking for removed buttons and wait for the Visible state before clicking. Close leads
 * through Hiding to destruction over several frames, while DestroyWindow(true) takes effect at
 * once.
 */
#include <gtest/gtest.h>

#include "gui/windows/WindowsTestSupport.h"
#include "gui/common/MessageBox.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/text/UILabel.h"
#include "scene/InputManager.h"

namespace {

using Box = MessageBoxViewController;
using Info = Box::MessageBoxInformation;
using State = ViewController::WindowState;

class MessageBoxTest : public guitest::WindowsFixture {
protected:
    void SetUp() override { wm = Manager(false); }
    // Gives null for a path that does not exist, which lets the tests ask whether a button has
    // been removed.
    engine::GameObject* Find(Box* box, const char* path) {
        auto* t = box->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    WindowsManager* wm = nullptr;
};

TEST_F(MessageBoxTest, FirstBoxIsCommonMessageBoxZeroAndAKeptReferenceFindsItsSuccessor) {
    auto* box = MessageBox::ShowMessageBox(nullptr, "ID_Text_Hello");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->UniqueID(), "Common_MessageBox!0");
    // The reference goes by the window's identity and not by the object. The next box gets number
    // 0 again and so the same unique id, which is why the reference finds it after the first is
    // gone. Once disposed it yields null, although that box is still open.
    ViewControllerReference<Box> ref(box);
    box->DestroyWindow(true);
    EXPECT_EQ(ref.View(), nullptr);
    auto* next = MessageBox::ShowMessageBox(nullptr, "ID_Text_Again");
    EXPECT_EQ(next->ID, 0);
    EXPECT_EQ(ref.View(), next);
    ref.Dispose();
    EXPECT_EQ(ref.View(), nullptr);
}

TEST_F(MessageBoxTest, WithoutActionsOnlyTheCloseButtonIsLeftAndItCloses) {
    // The spaces around the id are deliberate: the box has to trim them before it looks up the
    // text.
    auto* box = MessageBox::ShowMessageBox(nullptr, "  ID_Text_Hello  ");
    EXPECT_EQ(box->MessageTextId(), "ID_Text_Hello");
    EXPECT_EQ(box->ButtonsCount(), 0);
    app().Step();
    for (const char* gone : {"Body/ButtonLeft", "Body/ButtonRight", "Body/CenterButtons", "Body/CenterTopButtons"})
        EXPECT_EQ(Find(box, gone), nullptr) << gone;
    auto* close = Find(box, "Body/ButtonClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(StepUntil([&] { return box->State() == State::Visible; }));
    engine::ui::UICamera::Click(close);
    EXPECT_EQ(box->State(), State::Hiding);
}

TEST_F(MessageBoxTest, TwoButtonsSideBySideRunTheirActionsAndTheRightOneIsRed) {
    int first = 0, second = 0;
    Box* seen = nullptr;
    // The first action and caption belong to the left button, the second pair to the right one.
    // The final argument turns the right button red.
    auto* box = MessageBox::ShowMessageBox(
        nullptr, "ID_Text_Q", [&](Box::MessageBoxBag& bag) { ++first; seen = bag.MessageBox.Get(); }, "ID_Text_Yes",
        [&](Box::MessageBoxBag&) { ++second; }, "ID_Text_No", true);
    EXPECT_EQ(box->ButtonsCount(), 2);
    app().Step();
    EXPECT_EQ(Find(box, "Body/CenterButtons"), nullptr);
    EXPECT_EQ(Find(box, "Body/ButtonClose"), nullptr);  // no close action
    auto* right = box->ButtonRight.Get(box);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->defaultColor(), Box::RedButtonColor);
    EXPECT_EQ(right->hover, Box::RedButtonColor);
    EXPECT_EQ(box->buttonLeftLabel.Get(box)->text(), MessageBoxViewController::LocalizedText("ID_Text_Yes"));
    ASSERT_TRUE(StepUntil([&] { return box->State() == State::Visible; }));
    // The right button is clicked before the left. Since a click does not close the box, the
    // second one still arrives and both counters end at 1.
    engine::ui::UICamera::Click(right->gameObject());
    engine::ui::UICamera::Click(box->ButtonLeft.Get(box)->gameObject());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The bag given to an action carries the box it came from, so the action itself can close it.
    EXPECT_EQ(seen, box);
    EXPECT_EQ(box->State(), State::Visible);  // buttons never close by themselves
    InputManager::OnBackButtonPressed.Raise();
    engine::ui::UICamera::Click(box->Background()->gameObject());
    EXPECT_EQ(box->State(), State::Visible);  // nor the back key, nor a tap beside it
}

TEST_F(MessageBoxTest, ButtonCountFollowsCaptionsAndActions) {
    // A button counts when it has an action or a caption that is more than spaces. Thus "   "
    // without an action gives 0, an action with an empty caption gives 1, and two captions without
    // actions give 2.
    struct Case {
        const char* name;
        std::string first;
        bool firstAction;
        std::string second;
        int count;
    } cases[] = {{"blank caption, no action", "   ", false, "", 0},
                 {"caption without action", "ID_Text_Ok", false, "", 1},
                 {"action without caption", "", true, "", 1},
                 {"second caption", "ID_Text_Ok", false, "ID_Text_No", 2}};
    for (auto& c : cases) {
        auto info = std::make_shared<Info>("ID_Text_M", c.firstAction ? Box::Action([](Box::MessageBoxBag&) {}) : nullptr,
                                           c.first, nullptr, c.second, false);
        auto* box = MessageBox::ShowMessageBox(nullptr, info);
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->ButtonsCount(), c.count) << c.name;
        // Destroyed at once, so the next case does not open on top of this box.
        box->DestroyWindow(true);
    }
}

TEST_F(MessageBoxTest, ReadyTextReplacesTheLocalisedMessage) {
    auto info = std::make_shared<Info>("ID_Text_Ignored");
    // Set directly, this text wins over the id passed to the constructor and is shown without a
    // lookup.
    info->messageText = "Plain words";
    auto* box = MessageBox::ShowMessageBox(nullptr, info);
    EXPECT_FALSE(box->MessageLocalized());
    EXPECT_EQ(box->messageLabel.Get(box)->text(), "Plain words");
}

TEST_F(MessageBoxTest, ActiveMessagesCountsShownBoxesNotHiddenOnes) {
    EXPECT_EQ(MessageBox::ActiveMessages(), 0);
    auto* a = MessageBox::ShowMessageBox(nullptr, "ID_Text_A");
    MessageBox::ShowMessageBox(nullptr, "ID_Text_B");
    EXPECT_EQ(MessageBox::ActiveMessages(), 2);
    ASSERT_TRUE(StepUntil([&] { return a->State() == State::Visible; }));
    a->Close();
    engine::Ref<Box> aRef(a);
    // The reference turns false when the box is destroyed. Close only starts the hiding, so the
    // count is read after this wait.
    ASSERT_TRUE(StepUntil([&] { return !aRef; }));
    EXPECT_EQ(MessageBox::ActiveMessages(), 1);
}

}  // namespace
