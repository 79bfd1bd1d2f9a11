/*
 * Checks the internet test that windows run before going on: online it returns true and opens
 * nothing, offline it returns false and brings up a message window whose parent is the window
 * passed in. The device's reachability flag is switched between the two calls on the same parent.
 */
#include <gtest/gtest.h>

#include "gui/windows/WindowsTestSupport.h"
#include "online/NoInternetMessageBox.h"

namespace {
class NoInternetWindowTest : public guitest::WindowsFixture {
protected:
    NoInternetWindowTest() { wm = Manager(false); }
    WindowsManager* wm = nullptr;
};
}  // namespace

TEST_F(NoInternetWindowTest, OfflineTheCheckFailsAndOpensTheMessageOverTheParent) {
    const auto parentRef = wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Quit", "QuitWindow"));
    ASSERT_TRUE(parentRef && parentRef->View());
    auto* parent = parentRef->View();
    parent->Show();
    app().Step();

    app().device().internetReachable = true;
    EXPECT_TRUE(NoInternetMessageBox::CheckInternet(parent));
    app().Step();
    EXPECT_EQ(wm->VisibleViews().size(), 1u) << "online: nothing opens";

    app().device().internetReachable = false;
    EXPECT_FALSE(NoInternetMessageBox::CheckInternet(parent));
    // The false result comes at once, while the message may need further steps to appear; it then
    // stands first in the visible list, ahead of its parent.
    ASSERT_TRUE(StepUntil([&] { return wm->VisibleViews().size() == 2; }));
    auto* message = wm->VisibleViews().front();
    EXPECT_EQ(WindowsManager::GetFullWindowTypeName(message->TypeInfo), "Common_NoInternetMessage");
    EXPECT_EQ(message->Parent.Get(), parent);
}
