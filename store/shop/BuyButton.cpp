/*
 * Binds a shop entry to a button, shows its price, and decides on a click whether the purchase may
 * go ahead. Both Init overloads end in the one that takes a shared entry, and OnClick later works
 * on that stored entry. A click that fails a check ends in a message or an offer; one that passes
 * raises OnBuyClicked and leaves the buying to the listener.
 */
#include "store/shop/BuyButton.h"

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/ViewController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "store/ads/AdsManager.h"

using Price = ItemModel::PriceType;

void BuyButton::Awake() {
    SceneBehaviourEx::Awake();
    auto* listener = engine::ui::UIEventListener::Get(gameObject());
    // The listener's handlers hold a reference, not a bare pointer, and skip the call once the
    // button is gone.
    const engine::Ref<BuyButton> self(this);
    listener->onClick.Add([self](engine::GameObject*) {
        if (auto* b = self.Get()) b->OnClick();
    });
    listener->onPress.Add([self](engine::GameObject*, bool pressed) {
        if (auto* b = self.Get()) b->OnPress(pressed);
    });
}

void BuyButton::Init(const InventoryModel::Item& source) {
    std::shared_ptr<ShopModel::ShopItem> entry;
    // A shop entry is copied, so later changes to the caller's object do not reach the button.
    // Another item is looked up through the player; if that yields nothing, the null entry is
    // refused by the overload below.
    if (const auto* own = dynamic_cast<const ShopModel::ShopItem*>(&source))
        entry = std::make_shared<ShopModel::ShopItem>(*own);
    else if (PlayerController::IsExists())
        entry = std::dynamic_pointer_cast<ShopModel::ShopItem>(PlayerController::Instance()->GetShopModelItem(source));
    Init(std::move(entry));
    button = engine::Ref<engine::ui::UIButton>(gameObject()->GetComponent<engine::ui::UIButton>());
}

void BuyButton::Init(std::shared_ptr<ShopModel::ShopItem> entry) {
    if (!entry) {
        engine::Debug::LogError("The buy button " + gameObject()->name() + " was given no shop entry");
        return;
    }
    item = std::move(entry);
    auto* label = price.Get(this);
    if (label) label->SetText(item->GetRealPriceString(false));
    // Both icons are hidden first, so a button bound again from coins to crystals does not keep
    // the coin.
    ShowIcon(gemIcon, false);
    ShowIcon(coinIcon, false);
    switch (item->GetRealPriceResource()) {
        case Price::Coins:
            ShowIcon(coinIcon, true);
            break;
        case Price::Crystals:
            ShowIcon(gemIcon, true);
            break;
        case Price::Money:
        case Price::Free:
        case Price::Ads:
            // A text without an icon sits in the middle of the button.
            if (label) {
                // With a sprite 200 units wide the label becomes 200 - 68 = 132 wide. The coin and
                // crystal cases do not undo this placement.
                label->transform()->SetLocalPosition({});
                if (auto* sprite = gameObject()->GetComponent<engine::ui::UISprite>())
                    label->SetWidth(sprite->width() - CentredLabelMargin);
            }
            break;
        default:
            break;
    }
}

void BuyButton::OnPress(bool pressed) {
    if (!pressed) return;
    if (auto* audio = InstancesManager::AudioManager()) audio->PlaySoundInGroup("Effects", "BuyButton");
}

void BuyButton::OnClick() {
    if (!item) {
        engine::Debug::LogError("The buy button " + gameObject()->name() + " was clicked without a shop entry");
        return;
    }
    // Done before the checks, so the button looks normal again even when the click ends in a
    // dialog.
    if (auto* b = button.Get()) b->SetState(engine::ui::UIButtonColor::State::Normal, true);
    const Price kind = item->GetRealPriceResource();
    ViewController* window = Window();
    // Only real money and video entries need the network; coin, crystal and free entries skip this
    // test.
    if ((kind == Price::Money || kind == Price::Ads) && !Extensions::CheckInternet()) {
        PreviewHooks::showNoInternet(window);
        return;
    }
    // A missing ads manager is treated like having no video ready.
    if (kind == Price::Ads) {
        auto* ads = InstancesManager::AdsManager();
        if (!ads || !ads->IsVideoAdsAvailable()) {
            MessageBox::ShowMessageBox(window, AdsNotAvailableTextId);
            return;
        }
    }
    // Without a player controller the click takes the same way as short funds. The offer receives
    // the bound entry itself, not a copy.
    if (!PlayerController::IsExists() || !PlayerController::Instance()->IsEnoughMoney(*item)) {
        if (showImmediateBuyOffer)
            showImmediateBuyOffer(item, window);
        else
            engine::Debug::LogWarning("The immediate-buy offer window is not available in this build");
        return;
    }
    // Listeners get the button's object; nothing has been charged at this point.
    OnBuyClicked.Raise(gameObject());
}

ViewController* BuyButton::Window() const { return const_cast<BuyButton*>(this)->GetViewController(); }

// An icon that the template does not set is skipped.
void BuyButton::ShowIcon(engine::ui::ObjectRef<engine::GameObject>& icon, bool shown) {
    if (auto* go = icon.Get(this)) go->SetActive(shown);
}

QM_COMPONENT(BuyButton, "BuyButton");

void BuyButton::Describe(engine::Schema<BuyButton>& s) {
    s.Field("price", &BuyButton::price).Field("gemIcon", &BuyButton::gemIcon).Field("coinIcon", &BuyButton::coinIcon);
}
