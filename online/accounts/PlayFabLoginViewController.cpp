/*
 * Fills the account panel's two labels from the backend facade at the moment Init is called, and
 * registers the component with the fields its template binds. The texts are a snapshot: nothing
 * here listens to login or link events, so a later change shows only after another Init. Without a
 * facade the panel still gets its texts, from the town profile and the localization.
 */
#include "PlayFabLoginViewController.h"

#include "content/localization/LocalizationManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/town/TownProfile.h"
#include "gui/windows/ViewController.h"
#include "online/PlayfabController.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/text/UILabel.h"

// One linked platform is enough. Without a facade the answer is false, so an offline panel shows
// the no-link line.
bool PlayFabLoginViewController::PlatformLinked() {
    if (!PlayfabController::IsExists()) return false;
    const auto* backend = PlayfabController::Instance();
    return backend->IsGameCenterLinked() || backend->IsGoogleLinked() || backend->IsAppleLinked();
}

void PlayFabLoginViewController::Init(ViewController* window) {
    host = engine::Ref<ViewController>(window);
    if (auto* label = guestID.Get(this)) {
        const std::string id = PlayfabController::IsExists() ? PlayfabController::Instance()->PlayFabID() : "";
        if (!id.empty()) {
            label->SetText(id);
        } else {
            // Before a login (offline) the name others see.
            const auto profile = TownInterfaceHooks::profile ? TownInterfaceHooks::profile() : nullptr;
            // No profile and an empty name end alike, in the localized "ID_Text_Player", so the
            // label is not left blank for want of a name.
            const std::string name = profile ? profile->PlayerName() : std::string();
            label->SetText(!name.empty() ? name : LocalizationManager::GetLocalizedString("ID_Text_Player"));
        }
    }
    // A controller added in code by the options hook gets only guestID, so this label may be
    // unbound and its line is then left out.
    if (auto* label = linkState.Get(this))
        label->SetText(LocalizationManager::GetLocalizedString(PlatformLinked() ? "ID_Text_Accounts_PlatformLinked"
                                                                                : "ID_Text_Accounts_NoPlatformLink"));
}

void PlayFabLoginViewController::Describe(engine::Schema<PlayFabLoginViewController>& s) {
    using C = PlayFabLoginViewController;
    s.Field("guestID", &C::guestID).Field("linkState", &C::linkState).Field("LoginButton", &C::LoginButton);
    s.Field("LogoutButton", &C::LogoutButton).Field("GooglePlayButtonLogin", &C::GooglePlayButtonLogin);
    s.Field("GooglePlayButtonLogout", &C::GooglePlayButtonLogout).Field("AppleButtonLogin", &C::AppleButtonLogin);
    s.Field("AppleButtonLogout", &C::AppleButtonLogout).Field("GameCenterButtonLogin", &C::GameCenterButtonLogin);
    s.Field("GameCenterButtonLogout", &C::GameCenterButtonLogout);
}

QM_COMPONENT(PlayFabLoginViewController, "PlayFabLoginViewController");
