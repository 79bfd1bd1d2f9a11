#pragma once
// The promo-code window: a code typed into PromoInput and confirmed is redeemed through its own
// PromoCodeProcessor. Offline or with an empty input nothing is asked; a refused code shows
// "ID_Text_PromoCode_Fail" over the window, which stays; an accepted one opens the received-items window
// and closes this one.
#include <memory>
#include <string>

#include "gui/windows/QMViewController.h"
#include "online/PromoCodeProcessor.h"
#include "platform/ui/widgets/UIInput.h"

class PromocodeViewController : public QMViewController {
public:
    static inline const std::string FailTextId = "ID_Text_PromoCode_Fail";

    engine::ui::ObjectRef<engine::ui::UIInput> PromoInput;
    engine::ui::ObjectRef<engine::GameObject> confirmButton;
    std::unique_ptr<PromoCodeProcessor> promoProcessor;  // made in Init

    void Init() override;
    void OnEnterPromoClick();
    void OnPromoCodeLoaded(const std::string& code, std::shared_ptr<const PromoCodeData> data);
    // A redemption is on its way: a second confirm is ignored until it answers.
    bool Waiting() const { return waiting_; }

    static void Describe(engine::Schema<PromocodeViewController>& s);

private:
    bool hooked_ = false;
    bool waiting_ = false;
};
