#pragma once
// The buy confirmation: one shop entry in detail, bought one unit per press for coins or crystals while the
// window stays open (a free, real-money or video purchase closes it), or used at once when it is usable. A
// quest's find-item line opens it for the missing item and listens to OnItemWasBought. Its own coin/crystal
// pad lives exactly as long as it is shown.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "store/ShopModel.h"

class BuyButton;
class ButtonUse;

class BuyConfirmViewController : public QMViewController {
public:
    engine::Event<const std::shared_ptr<ShopModel::ShopItem>&> OnItemWasBought;

    std::shared_ptr<ShopModel::ShopItem> shopItem;
    std::shared_ptr<PlayerInfoModel> playerInfo;
    std::shared_ptr<InventoryModel> inventory;

    engine::ui::ObjectRef<engine::ui::UILabel> title, description;
    engine::ui::ObjectRef<engine::ui::UISprite> itemSprite;
    engine::ui::ObjectRef<engine::ui::UILabel> itemsCount, inventoryCount;
    engine::ui::ObjectRef<BuyButton> buyButton;
    engine::ui::ObjectRef<ButtonUse> useButton;
    std::string inventoryCountOrgString;
    engine::Ref<ViewController> ResourcesPad;

    void Init() override;
    void Show() override;
    void CloseSingle() override;

    void UpdateInventoryCount();
    // The player's balance for a resource item, else the held count (0 when not held).
    int GetInventoryCount() const;
    void buyButton_OnBuyClicked(engine::GameObject* source);
    void useButton_OnUsed(engine::GameObject* source);

    static void Describe(engine::Schema<BuyConfirmViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void OnPurchaseDone();
    void PlayFlyOut();
    void PlayCountRise();
    bool Usable() const;
};

// Group "Shop", name "BuyConfirm".
class BuyConfirmWindowStarter : public IWindowStarter {
public:
    BuyConfirmWindowStarter() = default;
    explicit BuyConfirmWindowStarter(std::shared_ptr<ShopModel::ShopItem> entry) : item(std::move(entry)) {}
    // The inventory entry at the player's current price; with `count`, that many to an entry.
    explicit BuyConfirmWindowStarter(const InventoryModel::Item& entry);
    BuyConfirmWindowStarter(const InventoryModel::Item& entry, int count);

    std::string GetGroup() const override { return "Shop"; }
    std::string GetName() const override { return "BuyConfirm"; }
    void SetupModels(ViewController* window) override;

    std::shared_ptr<ShopModel::ShopItem> item;
};
