/*
 * Shows one shop item with its description, the amount owned and a buy button, plus a use button
 * for usable items. The starter looks up the entry and hands it over with the inventory and the
 * profile; Init then fills the widgets and hooks the two buttons. A click that passes the buy
 * button's checks goes to BuyItem, and its success callback to OnPurchaseDone, which animates,
 * recounts and tells the listeners of OnItemWasBought. The window also owns a coin-and-crystal pad
 * that is shown and closed along with it.
 */
#include "store/shop/BuyConfirmViewController.h"

#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/window/ButtonUse.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerController.h"
#include "store/pads/ResourcePadViewController.h"
#include "store/shop/BuyButton.h"

namespace {
std::string BuyConfirmText(const std::string& id) { return LocalizationManager::GetLocalizedString(id, false); }
}  // namespace

// ---- starter

BuyConfirmWindowStarter::BuyConfirmWindowStarter(const InventoryModel::Item& entry) {
    // Without a player controller, or when the lookup gives no shop entry, item stays null; Init
    // of the window then logs the error and stops.
    if (PlayerController::IsExists())
        item = std::dynamic_pointer_cast<ShopModel::ShopItem>(PlayerController::Instance()->GetShopModelItem(entry));
}

BuyConfirmWindowStarter::BuyConfirmWindowStarter(const InventoryModel::Item& entry, int count)
    : BuyConfirmWindowStarter(entry) {
    // The other constructor has already run, so item is either found or null here.
    if (item) item->Count = count;
}

void BuyConfirmWindowStarter::SetupModels(ViewController* window) {
    auto* confirm = dynamic_cast<BuyConfirmViewController*>(window);
    if (!confirm) {
        engine::Debug::LogError("BuyConfirmWindowStarter: the window is no buy confirmation");
        return;
    }
    confirm->shopItem = item;
    if (PlayerController::IsExists()) {
        // Both stay null without a player controller; the inventory is tested again where it is
        // read.
        confirm->inventory = PlayerController::Instance()->Inventory();
        confirm->playerInfo = PlayerController::Instance()->PlayerInfo();
    }
}

// ---- window

bool BuyConfirmViewController::Usable() const { return shopItem && shopItem->Model && shopItem->Model->Usable; }

void BuyConfirmViewController::Init() {
    QMViewController::Init();
    // Everything below reads the entry and its model, so without them the window stays unfilled,
    // its buttons are not hooked and no pad is created.
    if (!shopItem || !shopItem->Model) {
        engine::Debug::LogError("Buy confirmation without a shop entry" +
                                (shopItem ? " for " + shopItem->ItemName : std::string()));
        return;
    }
    const auto& model = *shopItem->Model;
    if (auto* label = title.Get(this)) label->SetText(BuyConfirmText(model.GetDefaultLocalizationID()));
    // An item without a DescriptionID gets one formed from its name's localization id plus
    // ".Description".
    if (auto* label = description.Get(this))
        label->SetText(
            BuyConfirmText(!model.DescriptionID.empty()
                               ? model.DescriptionID
                               : Extensions::TryGetLocalizationIDForText(shopItem->ItemName) + ".Description"));
    if (auto* sprite = itemSprite.Get(this)) {
        sprite->SetAtlasName(model.SpriteCollectionName);
        sprite->SetSpriteName(model.SpriteName);
    }
    // A count of 5 shows "x5"; a count of 1 or less shows an empty text.
    if (auto* label = itemsCount.Get(this))
        label->SetText(shopItem->Count >= 2 ? "x" + std::to_string(shopItem->Count) : std::string());
    // Must be loaded before UpdateInventoryCount, which puts this text in front of the number.
    inventoryCountOrgString = BuyConfirmText("ID_Text_InventoryCountOrgString");
    UpdateInventoryCount();
    if (auto* buy = buyButton.Get(this)) {
        buy->Init(shopItem);
        // Removing before adding keeps one subscription when Init runs again; two would start two
        // purchases from one click.
        buy->OnBuyClicked.Remove(this, &BuyConfirmViewController::buyButton_OnBuyClicked);
        buy->OnBuyClicked.Add(this, &BuyConfirmViewController::buyButton_OnBuyClicked);
    }
    if (auto* use = useButton.Get(this)) {
        if (Usable()) {
            use->Init(shopItem, false);
            use->UpdateButton();
            use->OnUsed.Remove(this, &BuyConfirmViewController::useButton_OnUsed);
            use->OnUsed.Add(this, &BuyConfirmViewController::useButton_OnUsed);
        } else {
            use->gameObject()->SetActive(false);
            // Alone, the buy button takes the middle.
            if (auto* buy = buyButton.Get(this)) {
                const auto at = buy->transform()->localPosition();
                // Only x changes; the button keeps its height and depth.
                buy->transform()->SetLocalPosition({0, at.y, at.z});
            }
        }
    }
    // The pad gets this window as its parent, because a pad without one ignores CloseSingle. The
    // false turns its plus buttons off, so the bank cannot be opened from here.
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (auto ref = wm ? wm->CreateWindow(this, std::make_shared<ResourcesPadWindowStarter>(false)) : nullptr)
        ResourcesPad = engine::Ref<ViewController>(ref->View());
}

void BuyConfirmViewController::Show() {
    QMViewController::Show();
    if (auto* pad = ResourcesPad.Get()) pad->Show();
}

void BuyConfirmViewController::CloseSingle() {
    QMViewController::CloseSingle();
    // The pad is reached through a reference and is skipped if it was never created or has already
    // gone.
    if (auto* pad = ResourcesPad.Get()) pad->Close();
}

void BuyConfirmViewController::OnDestroyed() {
    // Drops the listeners, so none of them is called through this window after its end.
    OnItemWasBought.Clear();
    QMViewController::OnDestroyed();
}

int BuyConfirmViewController::GetInventoryCount() const {
    if (!shopItem) return 0;
    const std::string& path = shopItem->ItemName;
    // Resources are not counted as inventory items: their amount comes from the player controller.
    // For other items a missing inventory or a missing line counts as 0.
    if (PlayerController::IsItemResource(path))
        return PlayerController::IsExists() ? PlayerController::Instance()->GetResourceValueByItem(path) : 0;
    const auto held = inventory ? inventory->GetInventoryItem(path) : nullptr;
    return held ? held->Count : 0;
}

void BuyConfirmViewController::UpdateInventoryCount() {
    if (auto* label = inventoryCount.Get(this))
        label->SetText(inventoryCountOrgString + " " + std::to_string(GetInventoryCount()));
}

void BuyConfirmViewController::buyButton_OnBuyClicked(engine::GameObject*) {
    if (!shopItem || !PlayerController::IsExists()) return;
    auto* player = PlayerController::Instance();
    // Funds are tested again right before the purchase, as the button's own test belongs to the
    // click and not to this call.
    if (!player->IsEnoughMoney(*shopItem)) return;
    // The purchase may finish after the window has been closed; the callback then does nothing.
    engine::Ref<BuyConfirmViewController> self(this);
    // One unit a press, whatever the entry's count. A failed or cancelled purchase changes nothing here.
    player->BuyItem(
        *shopItem,
        [self](bool ok) {
            auto* w = self.Get();
            if (w && ok) w->OnPurchaseDone();
        },
        nullptr, 1);
}

void BuyConfirmViewController::OnPurchaseDone() {
    using Price = ItemModel::PriceType;
    // Read into a local, because it is needed again after the listeners have run and the window
    // may be gone by then.
    const Price kind = shopItem->GetRealPriceResource();
    // Entries paid with money or a video close the window here, without the animations, the
    // recount or the event.
    if (kind == Price::Money || kind == Price::Ads) {
        Close();
        return;
    }
    PlayFlyOut();
    PlayCountRise();
    UpdateInventoryCount();
    // The use button is refreshed after a purchase, since the amount owned has changed.
    if (Usable())
        if (auto* use = useButton.Get(this)) use->UpdateButton();
    // A listener may close this window. The local entry keeps the item alive during the call, and
    // the reference tells afterwards whether Close may still be called.
    engine::Ref<BuyConfirmViewController> self(this);
    const auto entry = shopItem;
    OnItemWasBought.Raise(entry);
    if (self && kind == Price::Free) Close();
}

// Animates a copy, so the real icon stays in place. Over half a second the copy grows to twice its
// size, for example from 100 by 80 to 200 by 160, while it fades out and is then destroyed.
void BuyConfirmViewController::PlayFlyOut() {
    auto* sprite = itemSprite.Get(this);
    if (!sprite) return;
    auto* copy = engine::GameObject::Instantiate(sprite->gameObject(), sprite->transform()->parent());
    auto* copied = copy ? copy->GetComponent<engine::ui::UISprite>() : nullptr;
    if (!copied) {
        // A copy without the expected component would otherwise stay on screen, since no tween
        // would remove it.
        if (copy) engine::GameObject::Destroy(copy);
        return;
    }
    copy->transform()->SetLocalPosition(sprite->transform()->localPosition());
    // Lifts the copy well above the original, so it is drawn over the widgets near it.
    copied->SetDepth(sprite->depth() + 1000);
    const engine::Vector2 size{static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
    Tweeners::TweenUISpriteSize(copied, size, size * 2.f, 0.5f);
    Tweeners::TweenUIWidgetAlpha(copied, 1, 0, 0.5f).setOnComplete([ref = engine::Ref<engine::GameObject>(copy)] {
        if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
    });
}

void BuyConfirmViewController::PlayCountRise() {
    auto* label = itemsCount.Get(this);
    auto* sprite = itemSprite.Get(this);
    if (!label || !sprite) return;
    auto* copy = engine::GameObject::Instantiate(label->gameObject(), sprite->transform()->parent());
    auto* rising = copy ? copy->GetComponent<engine::ui::UILabel>() : nullptr;
    if (!rising) {
        if (copy) engine::GameObject::Destroy(copy);
        return;
    }
    // The copied label may come from an inactive object, and the copy would then stay invisible.
    copy->SetActive(true);
    rising->SetPivot(engine::ui::Pivot::Center);
    copy->transform()->SetLocalScale({1, 1, 1});
    // Places the label one label height above the sprite's top edge, taking the sprite's position
    // as its centre. A sprite at y 20 with height 100 and a label of height 30 give 20 + 50 + 30 =
    // 100, and the move ends at 150.
    const float y = sprite->transform()->localPosition().y + sprite->height() * 0.5f + rising->height();
    copy->transform()->SetLocalPosition({0, y, 0});
    rising->SetText("+" + std::to_string(shopItem->Count));
    // One and a half times the label's size, rounded: 24 becomes 36 and 25 becomes 38.
    rising->SetFontSize(static_cast<int>(std::lround(label->fontSize() * 1.5)));
    rising->SetAlpha(0);
    // The move takes 0.7 s, which is the sum of the fade in, the 0.3 s wait and the fade out, so
    // it ends as the label vanishes.
    engine::TweenEngine::moveLocal(copy, engine::Vector3{0, y + 50, 0}, 0.7f);
    // In over 0.2 s; out over 0.2 s from 0.5 s on, then gone.
    engine::Ref<engine::ui::UILabel> ref(rising);
    // The second fade starts from the first one's callback, so its delay counts from the end of
    // the fade in. Each stage checks the reference, as the label may be destroyed with the window
    // in between.
    Tweeners::TweenUIWidgetAlpha(rising, 0, 1, 0.2f).setOnComplete([ref] {
        auto* l = ref.Get();
        if (!l) return;
        Tweeners::TweenUIWidgetAlpha(l, 1, 0, 0.2f).setDelay(0.3f).setOnComplete([ref] {
            if (auto* gone = ref.Get()) engine::GameObject::Destroy(gone->gameObject());
        });
    });
}

void BuyConfirmViewController::useButton_OnUsed(engine::GameObject*) {
    // The windows close only when the model's Use returns true; otherwise the confirmation stays
    // open.
    if (shopItem && shopItem->Model && shopItem->Model->Use()) CloseAllChain();
}

QM_COMPONENT(BuyConfirmViewController, "BuyConfirmViewController");

void BuyConfirmViewController::Describe(engine::Schema<BuyConfirmViewController>& s) {
    s.Base<QMViewController>()
        .Field("title", &BuyConfirmViewController::title)
        .Field("description", &BuyConfirmViewController::description)
        .Field("itemSprite", &BuyConfirmViewController::itemSprite)
        .Field("itemsCount", &BuyConfirmViewController::itemsCount)
        .Field("inventoryCount", &BuyConfirmViewController::inventoryCount)
        .Field("buyButton", &BuyConfirmViewController::buyButton)
        .Field("useButton", &BuyConfirmViewController::useButton);
}
