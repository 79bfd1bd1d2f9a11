#pragma once
// The bank: a cell per catalogue product of each currency (the k-th coin cell sells the k-th coin product;
// cells past the catalogue's products hide), a cell with the current smart offer, a button to the daily
// bonus and the coin-and-crystal pad above it. Purchases run while it stays open; it only reports them.
// Group "Bank", name "BankWindow".
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/panels/UIScrollView.h"
#include "player/ItemModel.h"
#include "player/PlayerInfoModel.h"
#include "player/products/ProductShopModel.h"
#include "player/products/ProductsManager.h"
#include "store/bank/BankItem.h"
#include "store/bank/BankOfferItem.h"

class BankViewController : public QMViewController {
public:
    // Units the list moves up to bring the coin cells into view.
    static constexpr float CoinsScroll = 1000.f;

    std::shared_ptr<PlayerInfoModel> playerInfo;
    std::vector<engine::ui::ObjectRef<BankItem>> coinsButtons, crystalsButtons;
    engine::ui::ObjectRef<engine::GameObject> productsArea, loading;
    engine::ui::ObjectRef<BankOfferItem> offerItem;
    std::string defaultOffer = "LowOffer";
    engine::ui::ObjectRef<engine::GameObject> subscription;  // the bank never shows it
    engine::ui::ObjectRef<engine::ui::UIScrollView> scrollView;
    engine::ui::ObjectRef<engine::GameObject> dailyBonusButton;
    bool scrollToCoins = false;
    engine::Ref<ViewController> ResourcesPad;
    std::vector<std::shared_ptr<ProductShopModel::Item>> products;

    void Init() override;
    void Show() override;
    void CloseSingle() override;

    void OnCoinsButtonClick(BankItem* cell);
    void OnCrystalsButtonClick(BankItem* cell);
    void OnDailyBonusClick();
    // Chooses the offer cell's offer again: the last expensive purchase, else the visible current offer,
    // else defaultOffer; a name the container lacks leaves the cell as it is.
    void OnChangeOffer();
    // The k-th entry of that currency for the k-th cell of `cells`; null past the entries or for a stranger.
    std::shared_ptr<ProductShopModel::Item> FindProduct(const std::vector<engine::ui::ObjectRef<BankItem>>& cells,
                                                        ItemModel::PriceType type, const BankItem* cell) const;
    // Buys an entry whose item is priced in money; anything else does nothing.
    void Buy(const std::shared_ptr<ProductShopModel::Item>& entry);
    void BuyWithMoney(const std::shared_ptr<ProductShopModel::Item>& entry);
    // Purchases started here whose end has not come yet.
    std::size_t PendingPurchases() const { return pending_.size(); }

    static void Describe(engine::Schema<BankViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void SetupCells();
    void SetupCells(std::vector<engine::ui::ObjectRef<BankItem>>& cells, ItemModel::PriceType type, bool coins);
    void OnTransactionComplete(const std::string& status, const ProductsManager::Product& product);
    void Report(const std::vector<engine::services::AnalyticsParameter>& params, const std::string& design) const;
    int Level() const;

    engine::Connection productsLoaded_{}, transaction_{};
    bool waitingForProducts_ = false, listening_ = false, hooked_ = false;
    std::vector<std::string> pending_;  // SKUs bought here and not ended
};
