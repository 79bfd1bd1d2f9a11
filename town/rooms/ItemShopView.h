#pragma once
// The decoration shop "PlayerRoom"/"ItemShopWindow", opened beside an unlocked slot: a strip with one entry per
// decoration on offer, the chosen one previewed in the room with the selection outline, its rating points,
// and the buy button (coins or crystals) or, for a free or bought decoration, the select button. Selecting
// makes it the slot's active decoration and closes; a purchase selects at once. Closing without a choice
// shows the slot's active decoration again.
//
// When no offered decoration is active on opening, the first entry is chosen; it becomes active at once only
// when it is free or bought (and is then reported on close), else it is only previewed: an unpaid decoration
// never counts in the rating.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"

class PlayerRoomController;
class PlayerRoomItemModel;
class PlayerRoomSlot;
class PlayerRoomSlotModel;
namespace engine::ui {
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine::ui

namespace PlayerRoom {

// One decoration of the strip.
class ItemShopItem : public SceneBehaviourEx {
public:
    engine::Event<ItemShopItem*> OnSelected;
    engine::ui::ObjectRef<engine::ui::UISprite> ItemSprite, SelectionSprite;
    engine::ui::ObjectRef<engine::GameObject> ActiveMark;  // shown on the slot's active decoration
    bool isSelected = false;
    bool isActive = false;

    const std::shared_ptr<PlayerRoomItemModel>& Model() const { return model; }
    void Init(std::shared_ptr<PlayerRoomItemModel> decoration, bool active);
    void SetSelection(bool selected);
    void SetActive(bool active);
    // The tap: marks itself selected and tells the shop.
    void OnClick();

    static void Describe(engine::Schema<ItemShopItem>& s);

protected:
    void Start() override;

private:
    std::shared_ptr<PlayerRoomItemModel> model;
    bool hooked_ = false;
};

class ItemShopView : public QMViewController {
public:
    static inline const std::string SelectEvent = "PlayerRoomSelectItem";

    engine::ui::ObjectRef<engine::ui::UIGrid> ItemsGrid;
    engine::ui::ObjectRef<engine::ui::UIScrollView> ItemsScroll;
    engine::ui::ObjectRef<engine::GameObject> BuyButton, SelectButton;
    engine::ui::ObjectRef<engine::ui::UILabel> RaitingCountLabel;
    engine::ui::ObjectRef<engine::GameObject> itemTemplate;  // an inactive entry, copied per decoration

    engine::Ref<PlayerRoomSlot> slot;
    std::shared_ptr<PlayerRoomSlotModel> slotModel;
    engine::Vector3 screenPosition;
    std::vector<engine::Ref<ItemShopItem>> items;
    engine::Ref<ItemShopItem> selectedItem;
    int selectedItemIndex = 0;                       // in the slot's list, which counts a skipped default first
    std::shared_ptr<InventoryModel::Item> shopItem;  // the selected decoration at the player's price
    PlayerRoomController* roomController = nullptr;
    int itemsCount = 0;
    bool isDefaultItemSelected = false;

    void Init() override;
    void Init(PlayerRoomSlot* sceneSlot, engine::Vector3 screenPoint);
    void UpdateView();
    void OnItemSelected(ItemShopItem* entry);
    // The buy button's go-ahead: buys one piece, then selects it.
    void OnBuyButtonClick(engine::GameObject* sender);
    void OnActivateButtonClick();
    void SendAnalytics();
    void Close() override;
    // The strip's move on the first known size: UI units, 0 with fewer than four decorations.
    float StripShift() const { return stripShift_; }
    ItemShopItem* SelectedItem() const { return selectedItem.Get(); }

    static void Describe(engine::Schema<ItemShopView>& s);

protected:
    void OnDestroyed() override;

private:
    void MoveToAnchor();
    void MoveStrip();
    std::shared_ptr<PlayerRoomItemModel> SelectedModel() const;
    engine::Connection sized_{};
    bool buyHooked_ = false, selectHooked_ = false, closed_ = false;
    float stripShift_ = 0;
};

class ItemShopStarter : public IWindowStarter {
public:
    ItemShopStarter(PlayerRoomSlot* slot, engine::Vector3 screenPosition);
    // A shop for a slot node without its scene slot (the autoplay and tests).
    ItemShopStarter(std::shared_ptr<PlayerRoomSlotModel> model, engine::Vector3 screenPosition)
        : model_(std::move(model)), screenPosition_(screenPosition) {}
    std::string GetGroup() const override { return "PlayerRoom"; }
    std::string GetName() const override { return "ItemShopWindow"; }
    void SetupModels(ViewController* window) override;

private:
    engine::Ref<PlayerRoomSlot> slot_;
    std::shared_ptr<PlayerRoomSlotModel> model_;
    engine::Vector3 screenPosition_;
};

}  // namespace PlayerRoom
