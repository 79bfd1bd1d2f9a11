// The update notice's button and the consent view's links and acceptance.
#include <gtest/gtest.h>

#include "gui/windows/WindowsTestSupport.h"
#include "online/dialogs/GDPRView.h"
#include "online/dialogs/UpdateAvailableView.h"
#include "platform/services/NativePlugin.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/input/UICamera.h"
#include "player/StartUpWindows.h"

namespace {
using engine::services::SystemServices;

class UpdateAndConsentTest : public guitest::WindowsFixture {
protected:
    UpdateAndConsentTest() {
        wm = Manager(false);
        // The tests compare the whole list of opened links, so it has to start empty; the bridge
        // is reset as well because the store link contains its package name.
        SystemServices::Reset();
        engine::services::JavaBridge::Reset();
    }
    ~UpdateAndConsentTest() override { SystemServices::Reset(); }
    WindowsManager* wm = nullptr;
};
}  // namespace

TEST_F(UpdateAndConsentTest, TheUpdateButtonOpensTheStorePage) {
    const auto ref = wm->CreateWindow(std::make_shared<UpdateAvailableStarter>());
    auto* view = ref ? dynamic_cast<UpdateAvailableView*>(ref->View()) : nullptr;
    ASSERT_NE(view, nullptr);
    view->Show();
    ASSERT_TRUE(StepUntil([&] { return !wm->VisibleViews().empty(); }));
    auto* update = view->gameObject()->transform()->Find("Body/Update");
    ASSERT_NE(update, nullptr);
    engine::ui::UICamera::Click(update->gameObject());
    EXPECT_EQ(SystemServices::OpenedURLs(),
              std::vector<std::string>{"market://details?id=" + engine::services::JavaBridge::DefaultPackageName});
}

TEST_F(UpdateAndConsentTest, TheConsentViewOpensItsLinksAndGoesAwayOnceAccepted) {
    // The view sits on a bare object without a window or template, so its handlers are called
    // directly and the links are the built-in defaults.
    auto* go = engine::GameObject::Create("Consent");
    auto* view = go->AddComponent<GDPRView>();
    view->OnTermsOfServiceClicked();
    view->OnPrivacyPolicyClicked();
    EXPECT_EQ(SystemServices::OpenedURLs(),
              (std::vector<std::string>{GDPRView::DefaultTermsOfServiceLink, GDPRView::DefaultPrivacyPolicyLink}));
    int accepted = 0;
    view->OnAccepted.Add([&] { ++accepted; });
    // The Ref turns false when the object is destroyed, whereas the raw pointer would dangle and
    // could not be asked.
    engine::Ref<engine::GameObject> object(go);
    view->OnAcceptClicked();
    // Acceptance is reported inside the call, but the object lives until the frame ends, so a step
    // is needed before its absence can be checked.
    EXPECT_EQ(accepted, 1);
    app().Step();
    EXPECT_FALSE(object) << "destroyed at the end of the frame";
}
