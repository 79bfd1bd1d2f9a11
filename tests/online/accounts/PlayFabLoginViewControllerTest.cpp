// The options window's account panel: the backend id and the platform-link line, before and after a Game
// Center link, and a panel whose template carries no controller.
#include <gtest/gtest.h>

#include "../backend/BackendFixture.h"
#include "content/localization/LocalizationManager.h"
#include "gui/options/OptionsHooks.h"
#include "online/accounts/PlayFabLoginViewController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/GameService.h"
#include "platform/ui/text/UILabel.h"

namespace {
using engine::services::GameService;

class AccountPanelTest : public backendtest::BackendFixture {
protected:
    AccountPanelTest() {
        GameService::Reset();
        GameService::SetConnects(true);
        GameService::SetLocalPlayerId("G:panel");
        GameService::SetSigningKey("test-signing-key");
        server->SetGameServiceKey("test-signing-key");
    }
    ~AccountPanelTest() override { GameService::Reset(); }
    // The template's panel: the id label and the link line under it.
    engine::GameObject* Panel(bool withController) {
        auto* panel = engine::GameObject::Create("Account");
        id_ = engine::GameObject::Create("PlayerId", panel->transform())->AddComponent<engine::ui::UILabel>();
        line_ = engine::GameObject::Create("LinkState", panel->transform())->AddComponent<engine::ui::UILabel>();
        if (withController) {
            auto* c = panel->AddComponent<PlayFabLoginViewController>();
            c->guestID.SetPath("PlayerId");
            c->linkState.SetPath("LinkState");
        }
        return panel;
    }
    static std::string Text(const char* id) { return LocalizationManager::GetLocalizedString(id); }
    engine::ui::UILabel* id_ = nullptr;
    engine::ui::UILabel* line_ = nullptr;
    qmtest::QuietLog quiet_;
};

TEST_F(AccountPanelTest, ShowsTheIdAndWhetherAPlatformAccountIsLinked) {
    ASSERT_TRUE(LogIn());
    ASSERT_NE(Text("ID_Text_Accounts_NoPlatformLink"), "ID_Text_Accounts_NoPlatformLink");
    ASSERT_TRUE(OptionsHooks::initLoginPanel);
    auto* panel = Panel(true);
    OptionsHooks::initLoginPanel(panel, nullptr);
    EXPECT_EQ(id_->text(), Backend()->PlayFabID());
    EXPECT_EQ(line_->text(), Text("ID_Text_Accounts_NoPlatformLink"));

    Backend()->GetGameCenterLogin()->Login();
    Settle();
    ASSERT_TRUE(Backend()->IsGameCenterLinked());
    OptionsHooks::initLoginPanel(panel, nullptr);
    EXPECT_EQ(line_->text(), Text("ID_Text_Accounts_PlatformLinked"));

    // Without a controller in the template the panel still shows the id.
    auto* bare = Panel(false);
    OptionsHooks::initLoginPanel(bare, nullptr);
    EXPECT_EQ(id_->text(), Backend()->PlayFabID());
    EXPECT_EQ(bare->GetComponents<PlayFabLoginViewController>().size(), 1u);

    const PlayFabLoginWindowStarter starter;
    EXPECT_EQ(starter.GetGroup() + "/" + starter.GetName(), "PlayFab/PlayFabLoginWindow");
}

}  // namespace
