#pragma once
// One cell of the shop window: a shop entry's icon, name, description, count, price and the player's owned
// count, a buy control that gives way to a countdown while the item's daily buy limit runs, a use button
// for owned usable items, and the item information window on a tap of the picture.
#include <memory>
#include <vector>

#include "inventory/widgets/ItemsListTemplate.h"
#include "inventory/window/InventoryPage.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerInfoModel.h"
#include "store/ShopModel.h"

class Timer;
class BuyButton;

class ShopItem : public BaseInventoryItem {
public:
    static inline const std::string AmuletUseNotReadyTextId = "ID_Text_ShopWindow_AmuletUseNotReady";

    engine::ui::ObjectRef<ItemsListTemplate> itemSprite;
    engine::ui::ObjectRef<engine::GameObject> useGlow;
    engine::ui::ObjectRef<engine::ui::UILabel> itemName, itemCount, description;
    engine::ui::ObjectRef<BuyButton> use;  // the buy control
    engine::ui::ObjectRef<engine::GameObject> useButton;
    engine::ui::ObjectRef<engine::ui::UILabel> inventoryCountLabel, inventoryCount, priceValue;
    engine::ui::ObjectRef<engine::GameObject> coinsIcon, gemsIcon;
    std::vector<engine::ui::ObjectRef<engine::ui::UITable>> tables;
    engine::Color haveColor{1, 1, 1, 1}, useColor{0.5f, 1, 0.5f, 1};
    engine::ui::ObjectRef<engine::GameObject> newInventoryItemNotificator;
    engine::Ref<ViewController> window;
    engine::ui::ObjectRef<engine::ui::UILabel> NoDiscountPrice, DiscountNumber;
    engine::ui::ObjectRef<engine::GameObject> timerPad;
    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;

    // Keeps no entry (logged) when `item` is no shop entry or has no definition.
    void Fill(const std::shared_ptr<InventoryModel::Item>& item) override;
    void OnShow(bool current) override;
    void OnHide() override;
    engine::GameObject* NewItemBadge() override { return newInventoryItemNotificator.Get(this); }

    virtual void UpdateBuyButton();
    virtual void UpdateDescription();
    virtual void UpdateItemName();
    virtual void UpdatePrice();
    virtual void UpdateTables();
    // After a purchase made in the item information window.
    virtual void OnBought();
    virtual void UpdateInventoryCount();
    virtual void OnPictureClick(engine::GameObject* source);

    virtual void OnBuyButtonClick();
    void OnUseButtonClick();
    // False (nothing started) with short funds; else the purchase is started and true returned.
    bool TryToBuy();
    bool IsEnoughMoney() const;
    void TurnOffOnPrice(bool state);
    void DisableBuyButton();
    void EnableBuyButton();

    const std::shared_ptr<ShopModel::ShopItem>& Entry() const { return shopItem; }
    Timer* ShownTimer() const { return timer.get(); }

    static void Describe(engine::Schema<ShopItem>& s);

protected:
    void OnDestroyed() override;

private:
    void Hook();
    void OnPurchased(bool success);
    void PlayBoughtFeedback();
    void DetachTimer();
    void ShowAmuletNotReady();

    std::shared_ptr<ShopModel::ShopItem> shopItem;
    std::shared_ptr<PlayerInfoModel> playerInfo;
    std::shared_ptr<InventoryModel> inventory;
    std::shared_ptr<Timer> timer;
    engine::Connection tick_{}, finished_{};
    bool hooked_ = false;
};
