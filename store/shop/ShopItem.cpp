/*
 * Fills a shop cell from an entry and then drives its buying, using and countdown. Fill stores the
 * entry, wires the clicks once and refreshes the widgets, while OnShow starts the countdown
 * subscription that OnHide and OnDestroyed drop. A buy press goes through TryToBuy, and the
 * outcome comes back later in OnPurchased, which updates the count and the buy control before any
 * automatic use. The stored entry is the shared state: the click handlers read it at the moment of
 * the press, and they do nothing while it is null.
 */
#include "store/shop/ShopItem.h"

#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/text/Extensions.h"
#include "core/text/TextFormer.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBox.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerController.h"
#include "player/economy/StoreHooks.h"
#include "player/items/IItemInfo.h"
#include "store/shop/BuyButton.h"

using Price = ItemModel::PriceType;

namespace {
std::string ShopItemText(const std::string& id) { return LocalizationManager::GetLocalizedString(id, false); }
}  // namespace

// The handlers capture the cell and not an entry, so a refilled cell sells its new entry without
// being wired again.
void ShopItem::Hook() {
    // Once, at the first fill: the controls are the template's (or a test's) by then.
    if (hooked_) return;
    // Without this flag every further Fill would add another set of handlers, and one press after
    // two fills would try to buy twice.
    hooked_ = true;
    // The handlers hold a reference that is resolved when they fire, so a click arriving after the
    // cell is gone does nothing.
    const engine::Ref<ShopItem> self(this);
    if (auto* buy = use.Get(this))
        buy->OnBuyClicked.Add([self](engine::GameObject*) {
            if (auto* c = self.Get()) c->OnBuyButtonClick();
        });
    if (auto* go = useButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* c = self.Get()) c->OnUseButtonClick();
        });
    if (auto* icon = itemSprite.Get(this))
        engine::ui::UIEventListener::Get(icon->gameObject())->onClick.Add([self](engine::GameObject* go) {
            if (auto* c = self.Get()) c->OnPictureClick(go);
        });
}

// The order matters: the entry is stored first because the update methods read it, and the
// inventory is fetched before UpdateInventoryCount looks up the owned amount. The countdown is not
// set up here; OnShow does that.
void ShopItem::Fill(const std::shared_ptr<InventoryModel::Item>& item) {
    auto entry = std::dynamic_pointer_cast<ShopModel::ShopItem>(item);
    if (!entry || !entry->Model) {
        engine::Debug::LogError("The shop cell " + gameObject()->name() + " was given " +
                                (item ? item->ItemName : std::string("nothing")) +
                                (entry ? ", which has no item model" : ", which is no shop entry") + "; left empty");
        // With the entry dropped, the later update, buy and use calls return early and cannot act
        // on the item the cell held before.
        shopItem.reset();
        return;
    }
    shopItem = std::move(entry);
    Hook();
    if (PlayerController::IsExists()) {
        playerInfo = PlayerController::Instance()->PlayerInfo();
        inventory = PlayerController::Instance()->Inventory();
    }
    // The window is looked up only while the cell has no live reference to one. This must come
    // before the icon is initialised, which receives the window.
    if (auto* container = Container())
        if (!window.Get()) window = engine::Ref<ViewController>(container->GetViewController());
    // The icon gets a temporary item with a count of 1; the real amount of the entry goes to the
    // separate count label below.
    if (auto* icon = itemSprite.Get(this))
        icon->Init(nullptr, InventoryModel::Item(shopItem->Model, 1), 1, false, window.Get(), false, false);
    const int count = shopItem->GetRealItemsCount();
    auto* countLabel = itemCount.Get(this);
    auto* undiscounted = NoDiscountPrice.Get(this);
    if (count > 1) {
        if (countLabel) {
            countLabel->SetText(std::to_string(count));
            countLabel->gameObject()->SetActive(true);
        }
        if (undiscounted) {
            // The price is widened before the multiplication, so a large bundle cannot overflow an
            // int. A unit price of 30 and a count of 5 show 150.
            undiscounted->SetText(std::to_string(static_cast<long long>(shopItem->Model->Price) * count));
            undiscounted->gameObject()->SetActive(shopItem->GetRealPriceResource() != shopItem->Model->PriceResource);
        }
    } else {
        if (countLabel) countLabel->gameObject()->SetActive(false);
        if (undiscounted) undiscounted->gameObject()->SetActive(false);
    }
    // A cell can be refilled, so the label is hidden first and UpdatePrice shows it again only for
    // an entry whose coefficient is not 1.
    if (auto* discount = DiscountNumber.Get(this)) discount->gameObject()->SetActive(false);
    UpdateInventoryCount();
    UpdateItemName();
    UpdateDescription();
    // This switches both currency icons on, so it has to run before UpdatePrice, which then leaves
    // only the matching one active. In the reverse order coins and crystals would show together.
    TurnOffOnPrice(true);
    UpdatePrice();
    if (auto* buy = use.Get(this)) buy->Init(*shopItem);
}

void ShopItem::UpdateItemName() {
    if (auto* label = itemName.Get(this); label && shopItem)
        label->SetText(ShopItemText(Extensions::TryGetLocalizationIDForText(shopItem->ItemName)));
}

void ShopItem::UpdateDescription() {
    // The description's text ID is the name's ID with ".Description" appended, so both texts
    // follow from the same item name.
    if (auto* label = description.Get(this); label && shopItem)
        label->SetText(ShopItemText(Extensions::TryGetLocalizationIDForText(shopItem->ItemName) + ".Description"));
}

// An entry that cannot be bought returns at once, leaving the label, icons and tables as they
// were.
void ShopItem::UpdatePrice() {
    if (!shopItem || !shopItem->CanBeBought()) return;
    auto* discount = DiscountNumber.Get(this);
    if (auto* label = priceValue.Get(this)) label->SetText(shopItem->GetRealPriceString(discount == nullptr));
    if (discount && shopItem->PriceCoeff != 1.f) {
        // Turns the coefficient into a signed percentage: 0.8 becomes (0.8 - 1) * 100, rounded to
        // -20, and the label reads "-20%". Rounding matters because 0.8 as a float is not exact,
        // and plain truncation could give -19. A coefficient of 1.5 reads "50%", without a plus
        // sign.
        discount->SetText(engine::str::ReplaceAll("{0}%", "{0}",
                                                  std::to_string(static_cast<long long>(std::nearbyint(
                                                      (static_cast<double>(shopItem->PriceCoeff) - 1.0) * 100.0)))));
        discount->gameObject()->SetActive(true);
    }
    // For a price resource other than coins or crystals both icons end up off.
    if (auto* icon = coinsIcon.Get(this)) icon->SetActive(shopItem->GetRealPriceResource() == Price::Coins);
    if (auto* icon = gemsIcon.Get(this)) icon->SetActive(shopItem->GetRealPriceResource() == Price::Crystals);
    // Comes last because the label text and the active icons set above affect the table layout.
    UpdateTables();
}

void ShopItem::UpdateTables() {
    for (auto& ref : tables)
        if (auto* table = ref.Get(this)) {
            table->Reposition();
            TextFormer::MakeRound(table);
        }
}

void ShopItem::TurnOffOnPrice(bool state) {
    if (auto* label = priceValue.Get(this)) label->gameObject()->SetActive(state);
    if (auto* icon = coinsIcon.Get(this)) icon->SetActive(state);
    if (auto* icon = gemsIcon.Get(this)) icon->SetActive(state);
}

// Changes only the tint, setting hover and default colour to the same grey. Visibility and click
// handling stay as they are, so the press still reaches OnBuyButtonClick.
void ShopItem::DisableBuyButton() {
    if (auto* buy = use.Get(this))
        if (auto* b = buy->gameObject()->GetComponent<engine::ui::UIButton>()) {
            b->hover = engine::Color{0.5f, 0.5f, 0.5f, 1};
            b->SetDefaultColor(engine::Color{0.5f, 0.5f, 0.5f, 1});
        }
}

void ShopItem::EnableBuyButton() {
    if (auto* buy = use.Get(this))
        if (auto* b = buy->gameObject()->GetComponent<engine::ui::UIButton>()) {
            b->hover = engine::Color{1, 1, 1, 1};
            b->SetDefaultColor(engine::Color{1, 1, 1, 1});
        }
}

// Called on every fill, purchase and use, so it sets each widget both ways and never relies on an
// earlier state. An item that is held with a count of 0 still shows "0", but its use button stays
// hidden; an item that is not held hides the count and its caption.
void ShopItem::UpdateInventoryCount() {
    if (!shopItem) return;
    const auto owned = inventory ? inventory->GetInventoryItem(shopItem->ItemName) : nullptr;
    const auto& model = shopItem->Model;
    bool usable = model && model->CanBeUsed() && owned && owned->Count > 0;
    auto* countValue = inventoryCount.Get(this);
    auto* caption = inventoryCountLabel.Get(this);
    if (owned) {
        if (countValue) {
            countValue->SetText(std::to_string(owned->Count));
            countValue->SetColor(usable ? useColor : haveColor);
            countValue->gameObject()->SetActive(true);
        }
        // An amulet blocked only by another active one still offers its use (which then says why not).
        if (auto amulet = std::dynamic_pointer_cast<AmuletItemModel>(model); amulet && owned->Count > 0)
            usable = usable || amulet->CanBeUsedIfNoOtherAmulets();
        if (caption) {
            caption->SetColor(usable ? useColor : haveColor);
            caption->gameObject()->SetActive(true);
        }
    } else {
        if (countValue) countValue->gameObject()->SetActive(false);
        if (caption) caption->gameObject()->SetActive(false);
    }
    if (auto* go = useButton.Get(this)) go->SetActive(usable);
    if (auto* go = useGlow.Get(this)) go->SetActive(usable);
}

// Chooses between the buy control and the countdown by whether the model has a timer linked under
// its buy limit name. It runs on show, after a purchase and when the timer ends, so it must be
// repeatable.
void ShopItem::UpdateBuyButton() {
    // The old subscriptions go first. Otherwise the connections stored below would overwrite them,
    // and the earlier handlers could no longer be removed.
    DetachTimer();
    if (!shopItem || !shopItem->Model) return;
    timer = shopItem->Model->GetLinkedTimer(shopItem->Model->BuyLimitTimerName());
    auto* buy = use.Get(this);
    auto* pad = timerPad.Get(this);
    if (!timer) {
        if (buy) buy->gameObject()->SetActive(true);
        if (pad) pad->SetActive(false);
        return;
    }
    if (buy) buy->gameObject()->SetActive(false);
    if (pad) pad->SetActive(true);
    const engine::Ref<ShopItem> self(this);
    auto writeTime = [self](Timer* t) {
        if (auto* c = self.Get(); c && t)
            if (auto* label = c->timerLabel.Get(c)) label->SetText(t->GetRemainingTimeString(true, true));
    };
    // Writes the time once now, so the label does not keep old text until the first tick.
    writeTime(timer.get());
    tick_ = timer->OnTick.Add(writeTime);
    // When the countdown ends, the whole choice is made again: with no linked timer left the buy
    // control returns, and with a new one the countdown goes on.
    finished_ = timer->OnTimerFinished.Add([self](Timer*) {
        if (auto* c = self.Get()) c->UpdateBuyButton();
    });
}

// The connections are valid only together with the timer they came from, so all three are handled
// here. Without a timer the call returns at once, which lets hide and destroy both call it.
void ShopItem::DetachTimer() {
    if (!timer) return;
    timer->OnTick.Remove(tick_);
    timer->OnTimerFinished.Remove(finished_);
    timer.reset();
}

void ShopItem::OnShow(bool current) {
    BaseInventoryItem::OnShow(current);
    UpdateBuyButton();
}

void ShopItem::OnHide() {
    BaseInventoryItem::OnHide();
    DetachTimer();
}

// A cell may be destroyed without being hidden first, so the timer is released here too, before
// the base class tears down.
void ShopItem::OnDestroyed() {
    DetachTimer();
    BaseInventoryItem::OnDestroyed();
}

// Also false without an entry or a player, so TryToBuy needs no null checks of its own.
bool ShopItem::IsEnoughMoney() const {
    return shopItem && PlayerController::IsExists() && PlayerController::Instance()->IsEnoughMoney(*shopItem);
}

bool ShopItem::TryToBuy() {
    if (!IsEnoughMoney()) return false;
    const engine::Ref<ShopItem> self(this);
    // True from this method means only that the purchase was started. Its success or failure is
    // known when the callback runs, so nothing is granted or redrawn here.
    PlayerController::Instance()->BuyItem(
        *shopItem,
        [self](bool success) {
            if (auto* c = self.Get()) c->OnPurchased(success);
        },
        nullptr, shopItem->GetRealItemsCount());
    return true;
}

void ShopItem::OnBuyButtonClick() {
    if (!shopItem) return;
    // The offer opens for any refused start, which normally means short funds. An empty hook
    // leaves the press without effect.
    if (!TryToBuy() && BuyButton::showImmediateBuyOffer) BuyButton::showImmediateBuyOffer(shopItem, window.Get());
}

// A failed purchase changes nothing in the cell. The entry is checked again because the cell may
// have been refilled since the press.
void ShopItem::OnPurchased(bool success) {
    if (!success || !shopItem) return;
    UpdateInventoryCount();
    // A purchase can start the item's buy limit, so the buy control is chosen again here.
    UpdateBuyButton();
    PlayBoughtFeedback();
    // Only now, with the item granted: a card that launches at once is used after its purchase.
    if (shopItem->Model && StoreHooks::usedOnPurchase(*shopItem->Model)) OnUseButtonClick();
}

// The count swells to 1.25 and returns in two steps of 0.15 seconds, while a copy of the icon
// grows and fades over it. Both are decoration and change no purchase state.
void ShopItem::PlayBoughtFeedback() {
    if (auto* label = inventoryCount.Get(this)) {
        auto* go = label->gameObject();
        engine::TweenEngine::scale(go, {1.25f, 1.25f, 1}, 0.15f)
            .setEase(engine::EaseType::easeOutBack)
            .setOnComplete([ref = engine::Ref<engine::GameObject>(go)] {
                if (auto* g = ref.Get())
                    engine::TweenEngine::scale(g, {1, 1, 1}, 0.15f).setEase(engine::EaseType::easeOutBack);
            });
    }
    auto* icon = itemSprite.Get(this);
    auto* sprite = icon ? icon->sprite.Get(icon) : nullptr;
    if (!sprite) return;
    // The animation runs on a copy under the same parent, so the cell's own icon keeps its size
    // and opacity even when purchases follow quickly.
    auto* copy = engine::GameObject::Instantiate(sprite->gameObject(), sprite->transform()->parent());
    auto* copied = copy->GetComponent<engine::ui::UISprite>();
    if (!copied) {
        // A copy without a sprite could not be animated and would never reach the callback that
        // removes it, so it is destroyed here.
        engine::GameObject::Destroy(copy);
        return;
    }
    copied->SetDepth(copied->depth() + 1000);
    const engine::Vector2 size{static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
    // A 64 by 64 icon grows to 128 by 128 in the same half second as the fade. The fade's
    // completion destroys the copy, so the two durations should stay equal.
    Tweeners::TweenUISpriteSize(copied, size, size * 2.f, 0.5f);
    Tweeners::TweenUIWidgetAlpha(copied, 1, 0, 0.5f).setOnComplete([ref = engine::Ref<engine::GameObject>(copy)] {
        if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
    });
}

// The purchase was made elsewhere and reported to the cell, so only the count is refreshed and the
// automatic use is applied, with no animation.
void ShopItem::OnBought() {
    UpdateInventoryCount();
    if (shopItem && shopItem->Model && StoreHooks::usedOnPurchase(*shopItem->Model)) OnUseButtonClick();
}

// Serves both the use button and the automatic use after a purchase. When Use refuses, only an
// amulet explains itself; other items stay silent.
void ShopItem::OnUseButtonClick() {
    if (!shopItem || !shopItem->Model) return;
    if (shopItem->Model->Use()) {
        UpdateInventoryCount();
        // A successful use closes the whole chain of windows, except for a scratch card, which
        // leaves them open. The count is refreshed before that, while the cell is still shown.
        if (shopItem->Model->Type != ItemModel::ItemType::ScratchCard)
            if (auto* w = window.Get()) w->CloseAllChain();
        return;
    }
    if (std::dynamic_pointer_cast<AmuletItemModel>(shopItem->Model)) ShowAmuletNotReady();
}

// The entry must be an amulet, as the caller has checked, because the cast result is used without
// a test.
void ShopItem::ShowAmuletNotReady() {
    auto amulet = std::dynamic_pointer_cast<AmuletItemModel>(shopItem->Model);
    const auto conflicting = amulet->FindConflictingAmulets();
    // Only the first conflicting amulet is named. With none found the name is empty, and the
    // placeholder in the message is replaced by nothing.
    const std::string name =
        conflicting.empty() || !conflicting.front()
            ? std::string()
            : ShopItemText(Extensions::TryGetLocalizationIDForText(conflicting.front()->GetFullPath()));
    auto info = std::make_shared<MessageBox::Info>();
    info->messageText = engine::str::ReplaceAll(ShopItemText(AmuletUseNotReadyTextId), "{0}", name);
    info->idFirstButtonText = "ID_Text_MessageBox_OK";
    info->OnFirstButtonAction = [](MessageBoxViewController::MessageBoxBag& bag) {
        if (auto* box = bag.MessageBox.Get()) box->Close();
    };
    info->ignoreTimeScale = true;
    MessageBox::ShowMessageBox(window.Get(), info);
}

void ShopItem::OnPictureClick(engine::GameObject*) {
    if (!shopItem) return;
    if (!ItemInfoHooks::open) {
        engine::Debug::LogWarning("The item information window is not available in this build");
        return;
    }
    // The cast gives null when the window is gone or does not implement IItemInfo.
    ItemInfoHooks::open(shopItem, dynamic_cast<IItemInfo*>(window.Get()), false, window.Get());
}

QM_COMPONENT(ShopItem, "ShopItem");

// The window reference is not listed, since Fill finds it through the container.
void ShopItem::Describe(engine::Schema<ShopItem>& s) {
    s.Field("itemSprite", &ShopItem::itemSprite)
        .Field("useGlow", &ShopItem::useGlow)
        .Field("itemName", &ShopItem::itemName)
        .Field("itemCount", &ShopItem::itemCount)
        .Field("description", &ShopItem::description)
        .Field("use", &ShopItem::use)
        .Field("useButton", &ShopItem::useButton)
        .Field("inventoryCountLabel", &ShopItem::inventoryCountLabel)
        .Field("inventoryCount", &ShopItem::inventoryCount)
        .Field("priceValue", &ShopItem::priceValue)
        .Field("coinsIcon", &ShopItem::coinsIcon)
        .Field("gemsIcon", &ShopItem::gemsIcon)
        .Field("tables", &ShopItem::tables)
        .Field("haveColor", &ShopItem::haveColor)
        .Field("useColor", &ShopItem::useColor)
        .Field("newInventoryItemNotificator", &ShopItem::newInventoryItemNotificator)
        .Field("NoDiscountPrice", &ShopItem::NoDiscountPrice)
        .Field("DiscountNumber", &ShopItem::DiscountNumber)
        .Field("timerPad", &ShopItem::timerPad)
        .Field("timerLabel", &ShopItem::timerLabel);
}
