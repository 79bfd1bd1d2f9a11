#pragma once
// The bank's cell of a smart offer: its title, sale, price, icon, contents and the time it has left; its buy
// button buys the offer's pack with the bank as the purchase's window. The end of the offer's life asks the
// bank to choose its offer again.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "store/offers/OfferContentItem.h"
#include "store/offers/SmartOffersModel.h"

class Timer;
class ViewController;

class BankOfferItem : public engine::Behaviour {
public:
    engine::Event<> OnChangeOffer;

    engine::ui::ObjectRef<engine::ui::UILabel> title, timer, saleAmount, price;  // saleAmount may be absent
    engine::ui::ObjectRef<engine::GameObject> timerPad;                          // may be absent
    engine::ui::ObjectRef<engine::ui::UISprite> icon;
    std::vector<engine::ui::ObjectRef<OfferContentItem>> items;
    engine::ui::ObjectRef<engine::ui::UIGrid> itemsGrid;
    engine::ui::ObjectRef<engine::GameObject> buyButton;
    std::shared_ptr<SmartOffersModel::SmartOffer> smartOffer;
    engine::Ref<ViewController> hostView;

    void Init(ViewController* host, const std::shared_ptr<SmartOffersModel::SmartOffer>& offer);
    void OnBuyClicked();
    // "35%" for 0.35.
    static std::string SaleText(float saleAmount);

    static void Describe(engine::Schema<BankOfferItem>& s);

protected:
    void OnDestroy() override;

private:
    std::string ProductSKU() const;
    void StopTimer();
    void StopListening();

    std::shared_ptr<Timer> lifeTimer_;
    engine::Connection tick_{}, finished_{}, transaction_{};
    int pending_ = 0;  // purchases started here and not ended
    bool listening_ = false, clickHooked_ = false;
};
