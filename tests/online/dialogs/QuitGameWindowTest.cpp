// The quit question from the shipped template: the payment channel's own exit dialog keeps it closed; the
// confirm button reports "Quit" before the quit sequence starts.
#include <gtest/gtest.h>

#include "gui/windows/WindowsTestSupport.h"
#include "online/QuitGameWindowStarter.h"
#include "online/dialogs/QuitGameWindowController.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UICamera.h"

namespace {
using engine::services::Analytics;

class QuitGameWindowTest : public guitest::WindowsFixture {
protected:
    // The hook is static and outlives the test, so its value is kept before a test replaces it and
    // the destructor puts it back. Otherwise a lambda holding references to a finished test's
    // locals would stay installed.
    QuitGameWindowTest() : hook_(QuitGameWindowStarter::exitHook) {
        wm = Manager(false);
        Analytics::ClearSent();
    }
    ~QuitGameWindowTest() override {
        QuitGameWindowStarter::exitHook = hook_;
        Analytics::ClearSent();
    }
    WindowsManager* wm = nullptr;
    std::function<bool()> hook_;
};
}  // namespace

TEST_F(QuitGameWindowTest, TheChannelsOwnExitDialogOpensNoWindow) {
    int asked = 0;
    QuitGameWindowStarter::exitHook = [&] {
        ++asked;
        return false;
    };
    EXPECT_EQ(QuitGameWindowStarter::CreateWindow(), nullptr);
    EXPECT_EQ(asked, 1);
    // A step gives a window that was only queued the chance to appear, so the empty list below is
    // not just read too early.
    app().Step();
    EXPECT_TRUE(wm->VisibleViews().empty());
}

TEST_F(QuitGameWindowTest, ConfirmSendsQuitThenQuits) {
    auto* window = dynamic_cast<QuitGameWindowController*>(QuitGameWindowStarter::CreateWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !wm->VisibleViews().empty(); }));
    std::vector<std::string> sentAtQuit;
    // The names are copied while the quit event runs because the order matters: a check made only
    // after the click would also pass if "Quit" were sent after the event.
    InstancesManager::OnStartQuit.Add([&] { sentAtQuit = Analytics::SentNames(); });
    auto* yes = window->gameObject()->transform()->Find("Body/Yes");
    ASSERT_NE(yes, nullptr);
    engine::ui::UICamera::Click(yes->gameObject());
    EXPECT_EQ(sentAtQuit, std::vector<std::string>{"Quit"});
    EXPECT_TRUE(InstancesManager::ApplicationIsExiting);
}
