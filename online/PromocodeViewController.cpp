/*
 * Ties the input field and the confirm button to one handler, which trims the text, checks the
 * connection and hands the code to the processor. The waiting flag and the activity view go up
 * together before the request and come down together when the answer arrives. Each callback holds
 * a Ref and looks the window up again, because the window may be gone by the time it runs.
 */
#include "online/PromocodeViewController.h"

#include "gui/common/MessageBox.h"
#include "online/NoInternetMessageBox.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/ui/input/UIEventListener.h"
#include "scene/InputHelper.h"

void PromocodeViewController::Init() {
    QMViewController::Init();
    promoProcessor = std::make_unique<PromoCodeProcessor>();
    // A repeated Init makes a new processor but must not add the handlers again, or one confirm
    // would run the handler twice.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<PromocodeViewController> self(this);
    const auto enter = [self] {
        if (auto* w = self.Get()) w->OnEnterPromoClick();
    };
    if (auto* input = PromoInput.Get(this)) input->onSubmit.Add(enter);
    if (auto* button = confirmButton.Get(this))
        engine::ui::UIEventListener::Get(button)->onClick.Add([enter](engine::GameObject*) { enter(); });
}

void PromocodeViewController::OnEnterPromoClick() {
    auto* input = PromoInput.Get(this);
    if (!input || waiting_ || !promoProcessor) return;
    const std::string code = engine::str::Trim(input->value());
    if (code.empty() || !NoInternetMessageBox::CheckInternet(this)) return;
    waiting_ = true;
    InputHelper::ShowActivityView();
    engine::Ref<PromocodeViewController> self(this);
    promoProcessor->ProcessPromoCode(code, [self](const std::string& c, std::shared_ptr<const PromoCodeData> data) {
        if (auto* w = self.Get())
            w->OnPromoCodeLoaded(c, std::move(data));
        else
            InputHelper::HideActivityView();
    });
}

void PromocodeViewController::OnPromoCodeLoaded(const std::string& code, std::shared_ptr<const PromoCodeData> data) {
    // Cleared before the result is looked at, so that after a refusal the player can confirm
    // another code in the same window.
    waiting_ = false;
    InputHelper::HideActivityView();
    if (!data) {
        if (!MessageBox::ShowMessageBox(this, FailTextId))
            engine::Debug::LogError("The promo-code failure box could not be opened");
        return;
    }
    GameController::ProcessPromoCode(code, data);
    Close();
}

QM_COMPONENT(PromocodeViewController, "PromocodeViewController");

void PromocodeViewController::Describe(engine::Schema<PromocodeViewController>& s) {
    s.Base<QMViewController>()
        .Field("PromoInput", &PromocodeViewController::PromoInput)
        .Field("confirmButton", &PromocodeViewController::confirmButton);
}
