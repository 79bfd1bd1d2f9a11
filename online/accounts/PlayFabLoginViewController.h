#pragma once
// The options window's account panel: the player's backend id and whether a platform account is linked to
// it. The platform buttons are placed by the template and left without behaviour: nothing on this platform
// starts a platform sign-in.
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UILabel;
}

class PlayFabLoginViewController : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> guestID;
    // The line under the id: "ID_Text_Accounts_NoPlatformLink" or "ID_Text_Accounts_PlatformLinked".
    engine::ui::ObjectRef<engine::ui::UILabel> linkState;
    engine::ui::ObjectRef<engine::GameObject> LoginButton, LogoutButton, GooglePlayButtonLogin, GooglePlayButtonLogout,
        AppleButtonLogin, AppleButtonLogout, GameCenterButtonLogin, GameCenterButtonLogout;
    engine::Ref<ViewController> host;

    // Keeps the window and writes the facade's id (before a login, the player's name) and the link line.
    void Init(ViewController* window);
    // Whether the backend account has a Game Center, Google or Apple record.
    static bool PlatformLinked();

    static void Describe(engine::Schema<PlayFabLoginViewController>& s);
};

// The account window's kind; nothing in the game opens it.
class PlayFabLoginWindowStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "PlayFab"; }
    std::string GetName() const override { return "PlayFabLoginWindow"; }
    void SetupModels(ViewController*) override {}
};
