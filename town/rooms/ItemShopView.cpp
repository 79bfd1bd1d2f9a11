/*
 * Builds the strip of decorations for one slot and keeps the selected entry, the preview in the
 * room, the buttons and the slot's active decoration in step. The slot, its model and the screen
 * position must be set before Init() builds the entries. A tap travels from ItemShopItem::OnClick
 * through OnSelected to OnItemSelected, which only previews. The select button, and a purchase
 * once it succeeds, go through OnActivateButtonClick, which makes the choice active and closes.
 * slotModel is required, while a missing scene slot only means that there is no preview.
 */
#include "town/rooms/ItemShopView.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/ResourceAnalytics.h"
#include "scene/SceneLayer.h"
#include "scene/effects/SelectionOutlineRenderer.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomHooks.h"
#include "town/rooms/PlayerRoomSlot.h"

QM_COMPONENT(PlayerRoom::ItemShopItem, "PlayerRoom.ItemShopItem");
QM_COMPONENT(PlayerRoom::ItemShopView, "PlayerRoom.ItemShopView");

namespace PlayerRoom {

namespace {
// Offers with fewer entries fit the strip as laid out.
constexpr int MinItemsToScroll = 4;

// Accepts null, so callers can pass the result of an unassigned field's Get directly.
void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

// ---- one entry

void ItemShopItem::Start() {
    SceneBehaviourEx::Start();
    // Keeps a repeated Start from adding a second listener, which would raise OnSelected twice per
    // tap.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<ItemShopItem> self(this);
    engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
        if (auto* e = self.Get()) e->OnClick();
    });
}

void ItemShopItem::Init(std::shared_ptr<PlayerRoomItemModel> decoration, bool active) {
    // The parameter is empty after the move, so the rest of the method reads model.
    model = std::move(decoration);
    if (auto* sprite = ItemSprite.Get(this); sprite && model) {
        sprite->SetAtlasName(model->SpriteCollectionName);
        sprite->SetSpriteName(model->SpriteName);
    }
    SetActive(active);
    // Entries start unselected; ItemShopView::Init marks the chosen one after the whole strip is
    // built.
    SetSelection(false);
}

void ItemShopItem::SetSelection(bool selected) {
    isSelected = selected;
    if (auto* sprite = SelectionSprite.Get(this)) sprite->gameObject()->SetActive(selected);
}

void ItemShopItem::SetActive(bool active) {
    isActive = active;
    SetShown(ActiveMark.Get(this), active);
}

void ItemShopItem::OnClick() {
    // The entry marks itself before raising the event, so the shop only has to clear the others.
    SetSelection(true);
    OnSelected.Raise(this);
}

// ---- the starter

ItemShopStarter::ItemShopStarter(PlayerRoomSlot* slot, engine::Vector3 screenPosition)
    : slot_(slot), model_(slot ? slot->model() : nullptr), screenPosition_(screenPosition) {}

void ItemShopStarter::SetupModels(ViewController* window) {
    auto* view = dynamic_cast<ItemShopView*>(window);
    if (!view) {
        engine::Debug::LogError("PlayerRoom/ItemShopWindow: the window is of another kind");
        return;
    }
    // The slot and its model are passed separately because a starter built from a model alone has
    // no scene slot.
    view->slot = slot_;
    view->slotModel = model_;
    view->screenPosition = screenPosition_;
}

// ---- the shop

void ItemShopView::Init(PlayerRoomSlot* sceneSlot, engine::Vector3 screenPoint) {
    // Stores the same three values that ItemShopStarter::SetupModels sets, then runs the common
    // Init.
    slot = sceneSlot;
    slotModel = sceneSlot ? sceneSlot->model() : nullptr;
    screenPosition = screenPoint;
    Init();
}

void ItemShopView::Init() {
    QMViewController::Init();
    roomController = PlayerRoomController::Instance();
    if (!slotModel) {
        engine::Debug::LogError("PlayerRoom/ItemShopWindow opened without a slot; it offers nothing");
        // Neither the strip nor the button listeners are set up in this case.
        return;
    }
    MoveToAnchor();
    // A repeated Init starts over. The entries' objects have to be destroyed explicitly, as
    // clearing the list of references would leave them in the strip.
    for (const auto& entry : items)
        if (auto* e = entry.Get()) engine::GameObject::Destroy(e->gameObject());
    items.clear();
    selectedItem = nullptr;
    selectedItemIndex = 0;
    isDefaultItemSelected = false;

    const auto& list = slotModel->Items;
    itemsCount = slotModel->ItemsCount();
    // When the slot's first item is its active default, it is not offered: a list of three then
    // gives two entries, from index 1.
    const std::size_t first = slotModel->IsFirstItemActive && !list.empty() ? 1 : 0;
    const std::string activePath = slotModel->ActiveItemPath();
    auto* tpl = itemTemplate.Get(this);
    auto* grid = ItemsGrid.Get(this);
    for (std::size_t i = first; i < list.size(); ++i) {
        const auto decoration = roomController->GetItem(list[i]);
        if (!decoration) {
            engine::Debug::LogError("PlayerRoom/ItemShopWindow: no decoration " + list[i] + "; it is not offered");
            // An unknown decoration costs only its own entry. The template faults below end the
            // loop instead, because further copies would fail in the same way.
            continue;
        }
        if (!tpl) {
            engine::Debug::LogError("PlayerRoom/ItemShopWindow: no entry template; the strip stays empty");
            break;
        }
        // Without a grid the copies are placed beside the template, under the same parent.
        auto* obj = engine::GameObject::Instantiate(tpl, grid ? grid->transform() : tpl->transform()->parent());
        obj->SetActive(true);
        auto* entry = obj->GetComponent<ItemShopItem>();
        if (!entry) {
            engine::Debug::LogError("PlayerRoom/ItemShopWindow: the entry template has no ItemShopItem");
            engine::GameObject::Destroy(obj);
            break;
        }
        const bool active = list[i] == activePath;
        entry->Init(decoration, active);
        entry->OnSelected.Add(this, &ItemShopView::OnItemSelected);
        items.emplace_back(entry);
        if (active) {
            selectedItem = entry;
            // This is the position in slotModel->Items, not in items: if the loop began at 1 and
            // the active decoration is at 3, the index is 3 although it is the third entry.
            selectedItemIndex = static_cast<int>(i);
        }
    }
    // The layout is done once, after all the entries are in place.
    if (grid) grid->Reposition();

    if (!selectedItem && !items.empty()) {
        auto* entry = items.front().Get();
        selectedItem = entry;
        selectedItemIndex = 0;
        // Only a decoration the player may use becomes active unasked: an unpaid one is previewed only.
        if (entry->Model()->IsAviable()) {
            roomController->SetActiveItem(slotModel, entry->Model()->GetFullPath());
            entry->SetActive(true);
            // Remembers that the shop, not the player, made this choice, so that Close reports it.
            // OnActivateButtonClick clears the flag because it sends its own report.
            isDefaultItemSelected = true;
        }
    }
    if (auto* entry = selectedItem.Get()) entry->SetSelection(true);

    engine::Ref<ItemShopView> self(this);
    // Drops the subscription of an earlier Init, so that the strip is not moved twice.
    OnActualSizeInit.Remove(sized_);
    sized_ = OnActualSizeInit.Add([self](ViewController*) {
        auto* w = self.Get();
        if (!w) return;
        // The handler removes itself on its first run: MoveStrip shifts relative to the current
        // position, so each later size event would push the strip further.
        w->OnActualSizeInit.Remove(w->sized_);
        w->MoveStrip();
    });
    if (auto* select = SelectButton.Get(this); select && !selectHooked_) {
        selectHooked_ = true;
        engine::ui::UIEventListener::Get(select)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnActivateButtonClick();
        });
    }
    UpdateView();
    if (auto* s = slot.Get(); s && selectedItem) s->ShowItem(selectedItem->Model()->GetFullPath(), true);
}

void ItemShopView::MoveToAnchor() {
    auto* layer = GetSceneLayer();
    auto* camera = layer ? layer->GetMainCamera() : nullptr;
    // Without a scene layer or a camera the window stays where it was laid out.
    if (!camera) return;
    auto* t = transform();
    const float depth = t->position().z;
    auto world = camera->ScreenToWorldPoint(screenPosition);
    // Only x and y follow the slot's screen point; the window keeps its own depth, and with it its
    // place in the drawing order.
    world.z = depth;
    t->SetPosition(world);
}

void ItemShopView::MoveStrip() {
    // Cleared first, so that StripShift reports 0 when the strip is too short to scroll.
    stripShift_ = 0;
    if (itemsCount < MinItemsToScroll) return;
    auto* grid = ItemsGrid.Get(this);
    const float w = grid ? grid->cellWidth : 0;
    // Half the strip's width minus the offset of the selected entry. With cells 100 wide and six
    // items, index 2 gives 300 - 200 = 100 and index 5 gives 300 - 500 = -200. Without a grid the
    // width is 0 and so is the shift.
    stripShift_ = w * static_cast<float>(itemsCount) * 0.5f - w * static_cast<float>(selectedItemIndex);
    if (auto* scroll = ItemsScroll.Get(this)) {
        scroll->MoveRelative({stripShift_, 0, 0});
        // Pulls the content back if the shift went past its edge; stripShift_ keeps the value from
        // before this correction.
        scroll->RestrictWithinBounds(true);
    }
}

std::shared_ptr<PlayerRoomItemModel> ItemShopView::SelectedModel() const {
    auto* entry = selectedItem.Get();
    // Null when nothing is selected or the selected entry has been destroyed; callers test for it.
    return entry ? entry->Model() : nullptr;
}

void ItemShopView::UpdateView() {
    const auto decoration = SelectedModel();
    if (!decoration) {
        SetShown(BuyButton.Get(this), false);
        SetShown(SelectButton.Get(this), false);
        return;
    }
    if (auto* label = RaitingCountLabel.Get(this)) label->SetText("+" + std::to_string(decoration->RatingPoints));
    const bool available = decoration->IsAviable();
    SetShown(BuyButton.Get(this), !available);
    SetShown(SelectButton.Get(this), available);
    // A price is needed only for an unpaid decoration. shopItem keeps its earlier value here,
    // which is why OnBuyButtonClick tests availability again.
    if (available) return;
    shopItem = PlayerController::Instance()->GetShopModelItem(InventoryModel::Item(decoration, 1));
    if (!shopItem) return;
    std::function<void()> onBuy;
    // The callback is passed until a binding succeeds; later calls pass an empty function and only
    // the new item. One callback is enough for the whole strip, since it reads the selection when
    // it is pressed.
    if (!buyHooked_) {
        engine::Ref<ItemShopView> self(this);
        onBuy = [self] {
            if (auto* w = self.Get()) w->OnBuyButtonClick(w->BuyButton.Get(w));
        };
    }
    if (PlayerRoomHooks::bindBuyButton && PlayerRoomHooks::bindBuyButton(BuyButton.Get(this), shopItem, onBuy))
        buyHooked_ = true;
}

void ItemShopView::OnItemSelected(ItemShopItem* entry) {
    if (!entry) return;
    // Set before UpdateView, which reads the selection to choose the buttons and the price.
    selectedItem = entry;
    UpdateView();
    if (auto* s = slot.Get()) s->ShowItem(entry->Model()->GetFullPath(), true);
    for (const auto& other : items)
        if (auto* e = other.Get(); e && e != entry) e->SetSelection(false);
}

void ItemShopView::OnBuyButtonClick(engine::GameObject*) {
    const auto decoration = SelectedModel();
    if (!decoration || !shopItem || decoration->IsAviable()) return;
    engine::Ref<ItemShopView> self(this);
    // Copied into the callback, so the purchase is recorded on the decoration that was paid for,
    // even if another entry is selected by the time the answer arrives.
    const std::string path = decoration->GetFullPath();
    PlayerController::Instance()->BuyItem(
        *shopItem,
        [self, path](bool success) {
            auto* w = self.Get();
            if (!success || !w) return;
            auto bought = w->roomController ? w->roomController->GetItem(path) : nullptr;
            // Recorded before the two calls below, as both of them ask IsAviable.
            if (const auto data = bought ? bought->Data() : nullptr) data->IsPurchased = true;
            w->UpdateView();
            w->OnActivateButtonClick();
        },
        nullptr, 1);
}

void ItemShopView::OnActivateButtonClick() {
    const auto decoration = SelectedModel();
    // The closed_ test keeps a further tap on a closing window from activating and reporting
    // again.
    if (!decoration || !slotModel || closed_) return;
    if (!decoration->IsAviable()) {
        engine::Debug::LogWarning("PlayerRoom/ItemShopWindow: " + decoration->Name() + " is not bought; not selected");
        return;
    }
    isDefaultItemSelected = false;
    // Must come before Close, which compares the slot's active path with the selection to choose
    // how the outline goes.
    roomController->SetActiveItem(slotModel, decoration->GetFullPath());
    SendAnalytics();
    Close();
}

void ItemShopView::SendAnalytics() {
    const auto decoration = SelectedModel();
    if (!decoration || !slotModel) return;
    const auto& info = PlayerController::Instance()->PlayerInfo();
    // Reported as level 0 when there is no player info.
    const int level = info ? info->Level() : 0;
    ResourceAnalytics::NewDesignEvent(SelectEvent, {{"PlayerLevel", static_cast<float>(level)}},
                                      {{"Slot", slotModel->Name()}, {"Item", decoration->Name()}});
    engine::Debug::Log("PlayerRoom: " + decoration->GetFullPath() + " selected in " + slotModel->GetFullPath());
}

void ItemShopView::Close() {
    if (closed_) return;
    // Set before the base Close, so that a nested call returns at once.
    closed_ = true;
    QMViewController::Close();
    if (auto* s = slot.Get()) s->UpdateActiveItem();
    if (auto* outline = SelectionOutlineRenderer::Inst) {
        const auto decoration = SelectedModel();
        // True when the selection is what the slot really uses; the outline then fades. After a
        // mere preview, such as an unpaid decoration, the paths differ and it is hidden at once.
        const bool active = decoration && slotModel && slotModel->ActiveItemPath() == decoration->GetFullPath();
        if (active)
            outline->HideWithAnimation();
        else
            outline->Hide();
    }
    if (isDefaultItemSelected) {
        isDefaultItemSelected = false;
        SendAnalytics();
    }
}

void ItemShopView::OnDestroyed() {
    // Needed when the window goes before its first size event, as the handler would otherwise
    // still be subscribed.
    OnActualSizeInit.Remove(sized_);
    QMViewController::OnDestroyed();
}

}  // namespace PlayerRoom

void PlayerRoom::ItemShopItem::Describe(engine::Schema<ItemShopItem>& s) {
    s.Field("ItemSprite", &ItemShopItem::ItemSprite)
        .Field("SelectionSprite", &ItemShopItem::SelectionSprite)
        .Field("ActiveMark", &ItemShopItem::ActiveMark);
}

void PlayerRoom::ItemShopView::Describe(engine::Schema<ItemShopView>& s) {
    // Only widget references and the template are listed; the slot, the models and the selection
    // are set by code.
    s.Base<QMViewController>()
        .Field("ItemsGrid", &ItemShopView::ItemsGrid)
        .Field("ItemsScroll", &ItemShopView::ItemsScroll)
        .Field("BuyButton", &ItemShopView::BuyButton)
        .Field("SelectButton", &ItemShopView::SelectButton)
        .Field("RaitingCountLabel", &ItemShopView::RaitingCountLabel)
        .Field("itemTemplate", &ItemShopView::itemTemplate);
}
