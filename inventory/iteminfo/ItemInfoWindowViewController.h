#pragma once
// The item-information window: an item's picture, name, description and held count, and a column of
// actions. The window that opened it (the source) declares what it can do with the item through the
// IItemInfo interfaces; an action shows only when the source offers it and the item qualifies. The window
// performs the action and tells the source. It runs in real time (it ignores the game's time scale).
//
// Index: starter; window (fields, Init's decisions, actions, listeners); hooks of actions whose other
// side lives above this library or has not landed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/timers/Timer.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "inventory/window/ButtonUse.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerInfoModifiers.h"
#include "player/items/IItemInfo.h"

// What the window needs from libraries above it (the store's buy button and coin/crystal pad) and from
// actions that have not landed. An empty hook means "not offered": its button stays hidden.
struct ItemInfoWindowHooks {
    // Binds the store's buy button on `button` to the entry; `onBuy` runs when its checks pass. False when the
    // object carries no buy button (the window then buys on a plain click).
    static inline std::function<bool(engine::GameObject* button, const std::shared_ptr<InventoryModel::Item>& entry,
                                     std::function<void()> onBuy)>
        initBuyButton;
    // Opens the coin/crystal pad without buttons under `parent`; null when it cannot.
    static inline std::function<ViewController*(ViewController* parent)> openResourcesPad;
    // The collections window on the item with a hint arrow; null: the to-collection action is not offered.
    static inline std::function<void(const std::shared_ptr<ItemModel>& item)> showCollection;
    // The craft window on the item with a hint arrow, and the map's craft building focused.
    static inline std::function<void(const std::shared_ptr<ItemModel>& item)> showCraft;
    // The ask-friends window for the item; null: the ask action is not offered.
    static inline std::function<void(const std::shared_ptr<ItemModel>& item, ViewController* window)> askFriends;
    // What a scratch card holds.
    static inline std::function<std::vector<std::shared_ptr<InventoryModel::Item>>(const std::shared_ptr<ItemModel>&)>
        cardItems;
};

class ItemInfoWindowViewController : public QMViewController {
public:
    static inline const std::string CountPrefixTextId = "ID_Text_InventoryCountOrgString";
    static inline const std::string EquipTextId = "ID_Text_AvatarShop_Equip";
    static inline const std::string UnequipTextId = "ID_Text_AvatarShop_Unequip";
    static inline const std::string CancelQuestionTextId = "ID_Text_CancelButton_Question";
    static inline const std::string MapSceneName = "Map";
    static constexpr float CountPulseScale = 1.25f;
    static constexpr float CountPulseSeconds = 0.15f;  // each way
    static constexpr float IconGrowSeconds = 0.5f;
    static constexpr float PlusRiseSeconds = 0.7f;
    static constexpr float PlusRiseUnits = 50.f;
    static constexpr float PlusFontFactor = 1.5f;
    static constexpr int AskMinLevel = 3;

    engine::ui::ObjectRef<engine::GameObject> Border;
    engine::ui::ObjectRef<engine::ui::UILabel> HeaderName;
    engine::ui::ObjectRef<engine::ui::UISprite> PreviewObject;
    engine::ui::ObjectRef<engine::ui::UILabel> PreviewDescription;
    engine::ui::ObjectRef<engine::GameObject> ToCollectionButton, FindButton, BuyButton, BuyTimer;
    engine::ui::ObjectRef<engine::ui::UILabel> BuyTimerLabel;
    engine::ui::ObjectRef<engine::GameObject> ToEquipButton;
    engine::ui::ObjectRef<engine::ui::UILabel> ToEquipLabel;
    engine::ui::ObjectRef<ButtonUse> UseButton;
    engine::ui::ObjectRef<engine::GameObject> CraftButton, CancelButton;
    engine::ui::ObjectRef<engine::ui::UILabel> inventoryCount, timerLabel;
    engine::ui::ObjectRef<engine::GameObject> separator;
    engine::ui::ObjectRef<engine::ui::UITable> FormTable, ButtonsTable;
    engine::ui::ObjectRef<engine::GameObject> AskItem, CollectionGrid, CollectionTemplate, ItemsPanel;
    engine::ui::ObjectRef<ControlTemplateLinker> itemsPanelLinker;

    std::shared_ptr<InventoryModel::Item> Item;
    IItemInfo* Source = nullptr;  // the window or tool that asked; it outlives the window
    // The model the source shows; a source made for this window lives here.
    std::shared_ptr<void> SourceModel;
    bool SetUsable = false;
    engine::Ref<ViewController> ResourcesPad;

    void Init() override;
    void Show() override;
    void CloseSingle() override;
    void HideAnimation() override;

    // Resources read the balance; other items the player's inventory count, 0 without an entry.
    int GetInventoryCount() const;
    void UpdateInventoryCount();
    void UpdateInventoryCount(int count);
    void UpdateName();
    void TuneAskButton();
    void RepositionButtons();

    void ToBuyPress();
    void ToUsePress();
    void ToFindPress();
    // The item can be found somewhere: a quest in progress gives it (directly or as its chain's reward), or a
    // location or a townsperson or monster holds it, other than the window's source itself.
    static bool FindIsHere(const std::shared_ptr<ItemModel>& item, const std::shared_ptr<void>& sourceModel);
    void ToEquipPress();
    void ToCollectionPress();
    void OnCraftPress();
    void OnCancelPress();
    void AskItemFunction();

    // What Init decided (the buttons' parents as the layout sees them).
    bool BuyOffered() const { return buyOffered_; }
    bool CanUse() const { return useOffered_; }
    bool CancelOffered() const { return cancelOffered_; }
    const std::shared_ptr<Timer>& BuyLimitTimer() const { return buyLimit_; }

    static void Describe(engine::Schema<ItemInfoWindowViewController>& s);

protected:
    void OnDestroyed() override;

private:
    using Self = ItemInfoWindowViewController;
    // The buy button or, while the buy limit runs, its countdown; run again when the limit ends.
    void UpdateBuySection();
    void DetachBuyLimit();
    void ShowAction(engine::ui::ObjectRef<engine::GameObject>& button, bool shown, void (Self::*press)());
    void SetParentActive(engine::GameObject* button, bool active);
    bool CanCraft() const;
    bool CanCancel() const;
    void ShowAmuletTime();
    void ShowCollectionInfo();
    void ShowPackContents();
    void PlayBoughtFeedback(int count);
    void Modifiers_OnAmuletTimerTick(PlayerInfoModifiers::Modifier* modifier);
    void OnAmuletTimerFinished(PlayerInfoModifiers::Modifier* modifier);

    std::string inventoryCountOrgString_;
    bool countPrefixRead_ = false;
    bool buyOffered_ = false;
    bool useOffered_ = false;
    bool cancelOffered_ = false;
    std::shared_ptr<Timer> buyLimit_;
    engine::Connection limitTick_{}, limitEnd_{}, amuletTick_{}, amuletEnd_{}, shown_{};
    bool buyBound_ = false;
};

// Group "Inventory", name "ItemInfoWindow".
class ItemInfoWindowStarter : public IWindowStarter {
public:
    // The item's shop entry at the player's current price (one of the item), so the window shows the price.
    ItemInfoWindowStarter(const std::shared_ptr<ItemModel>& item, IItemInfo* sourceController,
                          std::shared_ptr<void> sourceModel);
    // The entry as given.
    ItemInfoWindowStarter(std::shared_ptr<InventoryModel::Item> item, IItemInfo* sourceController,
                          std::shared_ptr<void> sourceModel, bool overrideUse)
        : item_(std::move(item)),
          source_(sourceController),
          model_(std::move(sourceModel)),
          overrideUse_(overrideUse) {}
    std::string GetGroup() const override { return "Inventory"; }
    std::string GetName() const override { return "ItemInfoWindow"; }
    void SetupModels(ViewController* window) override;
    const std::shared_ptr<InventoryModel::Item>& Entry() const { return item_; }

private:
    std::shared_ptr<InventoryModel::Item> item_;
    IItemInfo* source_;
    std::shared_ptr<void> model_;
    bool overrideUse_ = false;
};
