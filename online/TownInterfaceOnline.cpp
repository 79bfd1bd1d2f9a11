// The online subsystem's answers to the town interface and the options window: the backend id and the
// push token for the support mail, the display name of the account panel and the promo-code lookup (the quit question
// comes from QuitGameWindowStarter).
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/options/OptionsHooks.h"
#include "gui/town/TownInterfaceHooks.h"
#include "online/PlayfabController.h"
#include "online/PromoCodeProcessor.h"
#include "online/PushManager.h"
#include "online/accounts/PlayFabLoginViewController.h"
#include "online/storage/AzureManager.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"
#include "town/avatar/AvatarsController.h"

namespace {
std::string BackendId() {
    return PlayfabController::IsExists() ? PlayfabController::Instance()->playFabID : std::string();
}

[[maybe_unused]] const bool townInterfaceOnlineInstalled = [] {
    OptionsHooks::backendPlayerId = BackendId;
    // The account panel (PlayFabLoginViewController): the player's backend id and whether a platform account
    // is linked. A panel whose template has no controller gets one over its first label.
    OptionsHooks::initLoginPanel = [](engine::GameObject* panel, ViewController* host) {
        if (!panel) return;
        auto* controller = panel->GetComponent<PlayFabLoginViewController>();
        if (!controller) {
            controller = panel->AddComponent<PlayFabLoginViewController>();
            controller->guestID.Set(panel->GetComponentInChildren<engine::ui::UILabel>(true));
        }
        controller->Init(host);
    };
    OptionsHooks::pushUserId = [] {
        auto* push = InstancesManager::Container() ? InstancesManager::PushManager() : nullptr;
        return push ? push->GetPushUserID() : std::string();
    };
    OptionsHooks::processPromoCode = [](const std::string& code, OptionsHooks::PromoAnswer answer) {
        // The options window hands the content on as text, as the publisher's gift codes give theirs.
        PromoCodeProcessor().ProcessPromoCode(
            code, [answer = std::move(answer)](const std::string& c, std::shared_ptr<const PromoCodeData> data) {
                if (answer) answer(c, data ? std::make_shared<const std::string>(data->Serialize()) : nullptr);
            });
    };
    OptionsHooks::grantPromoCode = [](const std::string& code, std::shared_ptr<const void> data) {
        const auto text = std::static_pointer_cast<const std::string>(data);
        GameController::ProcessPromoCode(
            code, text ? std::make_shared<const PromoCodeData>(PromoCodeData::Parse(*text)) : nullptr);
    };
    // The small avatar picture goes to the player's container of the blob store ("avatar.png") when online
    // and logged in; other players' pictures come from theirs.
    TownInterfaceHooks::saveAvatar = [] { AvatarsController::Instance()->SaveAvatar(); };
    AvatarsController::logged = [] { return PlayfabController::IsExists() && PlayfabController::Instance()->Logged(); };
    AvatarsController::uploadAvatar = [](std::string png) {
        if (auto* storage = AzureManager::Instance()) storage->SendAvatar(std::move(png), nullptr);
    };
    AvatarsController::downloadAvatar = [](const std::string& container,
                                           std::function<void(std::optional<std::string>)> done) {
        auto* storage = AzureManager::Instance();
        if (!storage) return done(std::nullopt);
        storage->GetAvatar(container, std::move(done));
    };
    return true;
}();
}  // namespace
