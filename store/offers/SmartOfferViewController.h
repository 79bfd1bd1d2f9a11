#pragma once
// The window of one visible smart offer: its title, the contents of its pack in the layout made for that
// pack size, the advertised sale or profit with the old price it implies, the real price on the buy button,
// an optional custom message and the time left. Its template comes from downloadable content (the offer's
// pad loads it); while shown it keeps itself above windows opened behind it.
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "inventory/widgets/ItemsGroup.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "store/offers/SmartOffersModel.h"

class SmartOfferViewController : public QMViewController {
public:
    static inline const std::string SaleTextId = "ID_Text_SmartOffers_Sale";
    static inline const std::string ProfitTextId = "ID_Text_SmartOffers_Profit";
    static inline const std::string BuyTextId = "ID_Text_SmartOffers_BuyButton";
    static inline const std::string NotAvailable = "N/A";

    // One layout of the pack's contents, for packs of Count entries.
    struct ItemGroups {
        int Count = 3;
        engine::ui::ObjectRef<ItemsGroup> Group;
        std::string BackgroundSpriteName;
        static void Describe(engine::Schema<ItemGroups>& s);
    };

    engine::ui::ObjectRef<engine::ui::UILabel> title, timer, sale, saleAmount, oldPrice, buyButton;
    engine::ui::ObjectRef<engine::GameObject> buy;  // the button a tap on which buys
    engine::ui::ObjectRef<engine::ui::UISprite> mainBack;
    std::vector<ItemGroups> itemGroups;
    engine::ui::ObjectRef<engine::GameObject> customMessage;  // optional

    std::shared_ptr<SmartOffersModel::SmartOffer> smartOffer;  // set by the starter

    void Init() override;
    // Title, sale, contents and prices; again once the catalogue has loaded.
    void InitContent();
    void OnBuyClicked();
    int GroupIndex() const { return groupIndex; }
    // Windows this one watches to stay above them.
    std::size_t BackgroundWindowsCount() const { return backgroundWindows.size(); }

    static void Describe(engine::Schema<SmartOfferViewController>& s);

protected:
    void OnDestroyed() override;

private:
    struct Watched {
        engine::Ref<ViewController> window;
        engine::Connection show{}, shown{};
    };
    void OnWindowCreated(ViewController* window);
    void OnWatchedShow(ViewController* window);
    void OnWatchedShown(ViewController* window);
    void RefreshTimer();
    void Unsubscribe();
    std::string Localized(const std::string& id) const;

    int groupIndex = -1;
    std::shared_ptr<ItemModel> itemsPack;
    std::vector<Watched> backgroundWindows;
    engine::Connection tick_{}, finished_{}, loaded_{}, created_{}, transaction_{};
    std::shared_ptr<Timer> lifeTimer_;
    bool buyHooked_ = false;
};

class SmartOfferWindowStarter : public IWindowStarter {
public:
    static inline const std::string Group = "SmartOffers";
    explicit SmartOfferWindowStarter(std::shared_ptr<SmartOffersModel::SmartOffer> offer) : offer_(std::move(offer)) {}
    std::string GetGroup() const override { return Group; }
    std::string GetName() const override { return offer_ ? offer_->ViewName : std::string("SmartOfferWindow"); }
    void SetupModels(ViewController* window) override;

private:
    std::shared_ptr<SmartOffersModel::SmartOffer> offer_;
};
