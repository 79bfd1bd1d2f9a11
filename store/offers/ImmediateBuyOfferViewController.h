#pragma once
// The offer a seller opens when the player has too few coins or crystals: one real-money pack, the smallest
// that covers the shortfall, whose purchase starts as soon as the window is shown. A player who has paid real
// money before goes to the bank instead, and closing the offer always leads on to the bank.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "player/products/ProductShopModel.h"
#include "store/ShopModel.h"

class ImmediateBuyOfferViewController : public QMViewController {
public:
    static inline const std::string AnalyticsEvent = "ImmediateBuy";

    engine::ui::ObjectRef<engine::ui::UILabel> title, message, amount, price;
    engine::ui::ObjectRef<engine::GameObject> crystals, coins;
    engine::ui::ObjectRef<engine::GameObject> mainAnimation;  // the body that scales in
    // Both lead to the bank; only the close button reports "Close". (The base's closeButton stays unset: it
    // would close without the bank.)
    engine::ui::ObjectRef<engine::GameObject> close, bankButton;

    // Both set by the starter; either missing turns the window into the bank.
    std::shared_ptr<ProductShopModel::Item> product;
    std::shared_ptr<ShopModel::ShopItem> neededItem;

    void Init() override;
    void ShowAnimation() override;
    void HideAnimation() override;
    void OnShown() override;
    void OnBackButton() override;
    void OnBackgroundClick() override;

    // Listens for the result and buys the pack with this window as source (nothing when it is unregistered).
    void OnBuyClicked();
    // The bank, then closed; reported as "Close".
    void OnCloseClicked();
    void CloseWithBank();

    // The pack's first entry count, 0 without one.
    static int PackCount(const ProductShopModel::Item& entry);
    // The needed price minus the player's balance of its currency; the full price for other currencies.
    static int Shortfall(const ShopModel::ShopItem& needed);
    // The catalogue's packs of the needed item's currency, smallest first: the first that gives more than
    // the shortfall, else the smallest; null when there is no pack of that currency.
    static std::shared_ptr<ProductShopModel::Item> ChooseProduct(const ShopModel::ShopItem& needed);

    static void Describe(engine::Schema<ImmediateBuyOfferViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void Listen();
    void StopListening();
    void OnTransactionComplete(const std::string& status);
    void Report(const std::string& status) const;
    void ToBank();

    engine::Connection transactionListener{};
    bool listening = false;
    bool buttonsHooked = false;
};

// Group "Shop", name "ImmediateBuyOfferWindow".
class ImmediateBuyOfferWindowStarter : public IWindowStarter {
public:
    explicit ImmediateBuyOfferWindowStarter(std::shared_ptr<ShopModel::ShopItem> needed)
        : neededItem(std::move(needed)) {}

    // The bank (scrolled to the needed currency) for a player with a completed real-money purchase; else the
    // offer for the entry, opened without a parent window. Returns the window shown, or null.
    static ViewController* ShowImmediateBuyOffer(ViewController* parent,
                                                 const std::shared_ptr<ShopModel::ShopItem>& neededItem);

    std::string GetGroup() const override { return "Shop"; }
    std::string GetName() const override { return "ImmediateBuyOfferWindow"; }
    // Chooses the pack and hands it over with the needed item.
    void SetupModels(ViewController* window) override;

    std::shared_ptr<ShopModel::ShopItem> neededItem;
};
