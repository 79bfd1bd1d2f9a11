#pragma once
// The one price control of the game: shows a shop entry's price and, on a click, checks the network, the
// video and the funds in that order; only when all pass does it raise OnBuyClicked. It never charges: its
// owner buys, as a rule through PlayerController::BuyItem.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIButton.h"
#include "store/ShopModel.h"

class ViewController;

class BuyButton : public SceneBehaviourEx {
public:
    static inline const std::string AdsNotAvailableTextId = "ID_Text_AdsNotAvailable";
    // Units the centred price label is narrower than the button's sprite.
    static constexpr int CentredLabelMargin = 68;

    // The purchase may go ahead (the button's object).
    engine::Event<engine::GameObject*> OnBuyClicked;
    engine::ui::ObjectRef<engine::ui::UILabel> price;
    engine::ui::ObjectRef<engine::GameObject> gemIcon, coinIcon;

    // Short funds: the immediate-buy offer for the entry over the button's window. Installed by the offer's
    // window; until then it logs that the offer is missing from this build.
    static inline std::function<void(const std::shared_ptr<ShopModel::ShopItem>& entry, ViewController* parent)>
        showImmediateBuyOffer;

    // Binds the item's shop entry (the entry itself, or the item at the player's current price) and takes
    // the button of this object, whose look a click resets.
    void Init(const InventoryModel::Item& item);
    // Binds the entry and shows its price; a null entry is refused (logged) and the old one kept.
    void Init(std::shared_ptr<ShopModel::ShopItem> entry);
    const std::shared_ptr<ShopModel::ShopItem>& Item() const { return item; }

    void OnPress(bool pressed);
    void OnClick();

    static void Describe(engine::Schema<BuyButton>& s);

protected:
    void Awake() override;

private:
    ViewController* Window() const;
    void ShowIcon(engine::ui::ObjectRef<engine::GameObject>& icon, bool shown);

    std::shared_ptr<ShopModel::ShopItem> item;
    engine::Ref<engine::ui::UIButton> button;
};
