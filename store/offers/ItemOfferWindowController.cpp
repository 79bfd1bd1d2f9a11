/*
 * Builds a strip of cells from OffersToShow and carries out each cell's purchase, use and help.
 * The preview enters through the hook installed near the end, which calls the strip's Init; Init
 * copies the template once per offer and gives each copy its item. A cell knows its strip through
 * a Ref and calls RemoveItemOffer when it is finished, and the strip then refreshes the preview
 * and, after the last cell, slides away. Callbacks hold a Ref to the cell and test it, because a
 * purchase or click may be answered after the cell is destroyed.
 */
#include "store/offers/ItemOfferWindowController.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtWindowStarter.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "store/shop/BuyButton.h"

// ---- strip

bool ItemOfferWindowController::Init(HOPreviewWindowController* host) {
    preview = engine::Ref<HOPreviewWindowController>(host);
    auto* tmpl = itemOfferCellTemplate.Get(this);
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    auto settings = state ? state->GetModel<ItemOfferSettingsModel>(ItemOfferSettingsModel::Path) : nullptr;
    if (!settings) engine::Debug::LogWarning(ItemOfferSettingsModel::Path + " is missing: no item offers");
    if (tmpl && settings) {
        auto* parent = grid.Get(this) ? grid.Get(this)->transform() : tmpl->transform()->parent();
        for (const auto& [offer, item] : settings->OffersToShow()) {
            auto* copy = engine::GameObject::Instantiate(tmpl, parent);
            auto* cell = copy ? copy->GetComponent<ItemOfferCell>() : nullptr;
            if (!cell) {
                engine::Debug::LogError("The item offers' cell template has no ItemOfferCell");
                if (copy) engine::GameObject::Destroy(copy);
                // Every copy comes from the same template, so the remaining offers would fail in
                // the same way.
                break;
            }
            copy->SetActive(true);
            cell->Init(this, item);
            itemOfferCells.emplace_back(cell);
        }
    } else if (!tmpl) {
        engine::Debug::LogError("The item offers' strip has no cell template");
    }
    // The template is itself an object in the strip, so it is switched off once the copies are
    // made, lest it show as a cell without an item.
    if (tmpl) tmpl->SetActive(false);
    if (auto* g = grid.Get(this)) g->Reposition();
    if (itemOfferCells.empty()) gameObject()->SetActive(false);
    return !itemOfferCells.empty();
}

ViewController* ItemOfferWindowController::Window() const {
    if (auto* host = preview.Get()) return host;
    return gameObject()->GetComponentInParent<ViewController>();
}

void ItemOfferWindowController::RemoveItemOffer(ItemOfferCell* cell) {
    auto at = std::find_if(itemOfferCells.begin(), itemOfferCells.end(),
                           [cell](const engine::Ref<ItemOfferCell>& c) { return c.Get() == cell; });
    // A cell no longer in the list is ignored, so a second removal of the same cell does nothing.
    if (at == itemOfferCells.end()) return;
    itemOfferCells.erase(at);
    cell->gameObject()->SetActive(false);
    engine::GameObject::Destroy(cell->gameObject());
    if (auto* g = grid.Get(this)) g->Reposition();
    // A used amulet may change the scene's modes: the location is mounted again and the preview redrawn.
    if (auto* host = preview.Get()) {
        if (host->LocationModel) UniversalController::Instance()->MountLocationModel(host->LocationModel);
        host->SetUpPicture();
        host->SetUpModes();
    }
    if (!itemOfferCells.empty()) return;
    // The sliding strip goes behind the window, with the grid's panel kept one step above the
    // strip's: a window depth of 10 gives 8 and 9. The strip may have no panel yet, so one is
    // added. The search for the grid's panel can end at the strip's own, which must keep the lower
    // depth.
    const int depth = Window() ? Window()->Depth() : 0;
    auto* panel = gameObject()->GetComponent<engine::ui::UIPanel>();
    if (!panel) panel = gameObject()->AddComponent<engine::ui::UIPanel>();
    panel->SetDepth(depth - 2);
    if (auto* g = grid.Get(this))
        if (auto* inner = g->gameObject()->GetComponentInParent<engine::ui::UIPanel>(); inner && inner != panel)
            inner->SetDepth(depth - 1);
    // From x = 100 the strip ends at x = -200; it is moved, not deactivated or destroyed.
    const auto from = transform()->localPosition();
    engine::TweenEngine::moveLocal(gameObject(), {from.x - SlideDistance, from.y, from.z}, SlideSeconds);
}

// ---- cell

void ItemOfferCell::Init(ItemOfferWindowController* owner, const std::shared_ptr<::ItemModel>& item) {
    controller = engine::Ref<ItemOfferWindowController>(owner);
    // Inside this class ItemModel names the field, so the type has to be written ::ItemModel.
    ItemModel = item;
    amuletModel = item;
    if (!item) return;
    // One unit at the player's current price.
    ShopModel::ShopItem one(item->GetFullPath(), 1, item->Price, item->PriceResource);
    one.Model = item;
    if (PlayerController::IsExists())
        shopItem = std::dynamic_pointer_cast<ShopModel::ShopItem>(PlayerController::Instance()->GetShopModelItem(one));
    // GetShopModelItem may give nothing or another type, and the cast then leaves null; the plain
    // single-unit item takes its place, so that past this point shopItem is set.
    if (!shopItem) shopItem = std::make_shared<ShopModel::ShopItem>(one);
    const bool owned = PlayerController::IsExists() &&
                       PlayerController::Instance()->Inventory()->GetInventoryItem(item->GetFullPath()) != nullptr;
    ShowUse(owned);
    if (auto* buy = buyButton.Get(this); buy && !owned) {
        buy->Init(shopItem);
        // Removing before adding keeps one subscription if Init runs again; otherwise one click
        // would start two purchases.
        buy->OnBuyClicked.Remove(this, &ItemOfferCell::OnBuyClick);
        buy->OnBuyClicked.Add(this, &ItemOfferCell::OnBuyClick);
    }
    if (auto* label = description.Get(this))
        label->SetText(LocalizationManager::GetLocalizedString("ID_Text_" + item->GetFullPath(), false));
    if (auto* sprite = amuletSprite.Get(this)) {
        sprite->SetAtlasName(item->SpriteCollectionName);
        sprite->SetSpriteName(item->SpriteName);
    }
    engine::Ref<ItemOfferCell> self(this);
    if (auto* use = useButton.Get(this))
        engine::ui::UIEventListener::Get(use)->onClick.Add([self](engine::GameObject*) {
            if (auto* c = self.Get()) c->OnUseClick();
        });
    if (auto* help = helpButton.Get(this))
        engine::ui::UIEventListener::Get(help)->onClick.Add([self](engine::GameObject*) {
            if (auto* c = self.Get()) c->OnHelpClick();
        });
}

// Shows one button and hides the other, as a cell offers either its purchase or its use.
void ItemOfferCell::ShowUse(bool use) {
    if (auto* u = useButton.Get(this)) u->SetActive(use);
    if (auto* b = buyButton.Get(this)) b->gameObject()->SetActive(!use);
}

void ItemOfferCell::OnBuyClick(engine::GameObject*) {
    if (TryToBuy()) return;
    auto* owner = controller.Get();
    ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(owner ? owner->Window() : nullptr, shopItem);
}

// True says only that BuyItem was called; whether it succeeded comes through OnBought, so the buy
// button stays until then. A missing shop item or player controller gives false, just like short
// funds.
bool ItemOfferCell::TryToBuy() {
    if (!shopItem || !PlayerController::IsExists()) return false;
    auto* player = PlayerController::Instance();
    if (!player->IsEnoughMoney(*shopItem)) return false;
    engine::Ref<ItemOfferCell> self(this);
    player->BuyItem(
        *shopItem,
        [self](bool ok) {
            if (auto* c = self.Get()) c->OnBought(ok);
        },
        nullptr, shopItem->Count);
    return true;
}

void ItemOfferCell::OnBought(bool ok) {
    if (!ok) return;  // a failed purchase leaves the cell as it was
    if (auto* b = buyButton.Get(this)) b->gameObject()->SetActive(false);
    // Anything but a pack stays in the strip and now offers its use; a pack falls through to be
    // opened below.
    if (!std::dynamic_pointer_cast<ItemPackModel>(ItemModel)) {
        ShowUse(true);
        return;
    }
    // The pack is opened at once: its content granted by the window, the pack itself taken away.
    BoughtWindowStarter::ShowWindow(nullptr, ItemModel, ResourceAnalytics::ItemType::UseItem, true);
    if (PlayerController::IsExists())
        PlayerController::Instance()->Inventory()->RemoveInventoryItem(ItemModel, 1,
                                                                       ResourceAnalytics::ItemSpentType::Use);
    // This destroys the cell, so it has to be the last step.
    if (auto* owner = controller.Get()) owner->RemoveItemOffer(this);
}

void ItemOfferCell::OnUseClick() {
    if (!ItemModel || !ItemModel->Use()) return;  // a failed use leaves the cell
    if (auto* owner = controller.Get()) owner->RemoveItemOffer(this);
}

// Needs the strip, the windows manager and the item, and quietly does nothing if one is missing or
// no window is made.
void ItemOfferCell::OnHelpClick() {
    auto* owner = controller.Get();
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!owner || !wm || !amuletModel) return;
    auto ref = wm->CreateWindow(owner->Window(), std::make_shared<ItemInfoWindowStarter>(amuletModel, owner, nullptr));
    if (auto* w = ref ? ref->View() : nullptr) w->Show();
}

namespace {
// Runs while the program's static objects are initialised, so the hook is in place without a call
// from elsewhere; the constant exists only to trigger that. A preview without a strip component
// gets false, as does one with no offers to show.
[[maybe_unused]] const bool itemOfferStripInstalled = [] {
    PreviewHooks::initItemOffers = [](HOPreviewWindowController* preview, engine::GameObject* panel) {
        auto* strip = panel ? panel->GetComponent<ItemOfferWindowController>() : nullptr;
        if (!strip) {
            engine::Debug::LogError("The preview's offers panel has no ItemOfferWindowController");
            return false;
        }
        return strip->Init(preview);
    };
    return true;
}();
}  // namespace

QM_COMPONENT(ItemOfferWindowController, "ItemOfferWindowController");
QM_COMPONENT(ItemOfferCell, "ItemOfferCell");

// The cell list and the preview are left out because Init fills them.
void ItemOfferWindowController::Describe(engine::Schema<ItemOfferWindowController>& s) {
    s.Field("grid", &ItemOfferWindowController::grid)
        .Field("itemOfferCellTemplate", &ItemOfferWindowController::itemOfferCellTemplate);
}

void ItemOfferCell::Describe(engine::Schema<ItemOfferCell>& s) {
    s.Field("useButton", &ItemOfferCell::useButton)
        .Field("buyButton", &ItemOfferCell::buyButton)
        .Field("description", &ItemOfferCell::description)
        .Field("amuletSprite", &ItemOfferCell::amuletSprite)
        .Field("helpButton", &ItemOfferCell::helpButton);
}
