// The online subsystem's answers to the town interface and the options window: the backend id for the
// support mail and the account panel, and the promo-code lookup.
#include "gui/options/OptionsHooks.h"
#include "online/PlayfabController.h"
#include "online/PromoCodeProcessor.h"
#include "platform/ui/UILabel.h"

namespace {
std::string BackendId() {
    return PlayfabController::IsExists() ? PlayfabController::Instance()->playFabID : std::string();
}

[[maybe_unused]] const bool installed = [] {
    OptionsHooks::backendPlayerId = BackendId;
    // The account panel shows the backend player id in its first label.
    OptionsHooks::initLoginPanel = [](engine::GameObject* panel, ViewController*) {
        if (auto* label = panel ? panel->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr)
            label->SetText(BackendId());
    };
    OptionsHooks::processPromoCode = [](const std::string& code, OptionsHooks::PromoAnswer answer) {
        PromoCodeProcessor().ProcessPromoCode(code, std::move(answer));
    };
    return true;
}();
}  // namespace
