#pragma once
// The paged, tabbed item grid: a row of tabs each listing one item kind (the top tab lists almost all), a
// strip of pages that snaps to one page, page dots, a gliding tab highlight, empty-tab labels, new-item
// badges and the coin/crystal and energy pads beside it. The shop window derives from it; the base is
// never opened under its own name. Pages are made only when more are needed than ever before in the
// window and are reused afterwards; nothing is destroyed while the window lives.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "inventory/window/InventoryPage.h"
#include "inventory/window/InventorySelector.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UICenterOnChild.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"

class Paginator;

class InventoryWindowViewController : public QMViewController {
public:
    using Items = InventoryPage::Items;

    struct InvButton {
        engine::ui::ObjectRef<engine::GameObject> Button;
        ItemModel::ItemType Type = ItemModel::ItemType::Weapon;
        bool TopButton = false;
        engine::ui::ObjectRef<engine::GameObject> NoLabel;
        engine::ui::ObjectRef<engine::GameObject> NewInventoryItemNotificator;
        static void Describe(engine::Schema<InvButton>& s);
    };

    std::vector<InvButton> tabs;
    engine::ui::ObjectRef<engine::ui::UIScrollView> scrollView;
    engine::ui::ObjectRef<engine::GameObject> scrollViewDrag;
    engine::ui::ObjectRef<InventorySelector> selector;
    engine::ui::ObjectRef<engine::ui::UIGrid> itemsList;  // carries the UICenterOnChild
    engine::ui::ObjectRef<InventoryPage> pageTemplate;    // kept inactive
    engine::ui::ObjectRef<engine::GameObject> goToShopButton, middleSeparator;
    engine::ui::ObjectRef<engine::GameObject> ScrollToNextPageButton, ScrollToPrevPageButton;
    engine::Ref<Paginator> paginator;
    bool noNotificationsAboutNewItems = true;
    bool scrollPageToExistingItems = false;  // one-shot
    std::shared_ptr<InventoryModel> inventory;
    std::shared_ptr<PlayerInfoModel> playerInfo;
    // Priced entries of every visible buyable item (and the special entries of the shop windows).
    Items shopItemsPool;
    engine::Ref<ViewController> resourcesPad, energyPad;
    bool showResources = true, showEnergy = true;

    // Opens the shop on the tab of a kind; installed by the shop.
    static inline std::function<void(ItemModel::ItemType)> openShop;

    // Selects the first tab of that kind before Init; nothing when no tab has it.
    void SetSelection(ItemModel::ItemType type);
    int SelectedTab() const { return selectedTab; }
    bool Hiding() const { return hiding; }
    const std::vector<engine::Ref<InventoryPage>>& GetPages() const { return pages; }
    const std::vector<int>& PagesWithNewItems() const { return pagesWithNewItems; }

    void Init() override;
    void Show() override;
    void OnHidden() override;

    virtual void Modifiers_OnCoefficientsChanged();
    virtual void OnWindowActualSizeInit();
    virtual Items GetSelectedItems();
    virtual void OnTabClick(engine::GameObject* control) { ApplySelection(control, false); }
    virtual void ApplySelection(engine::GameObject* control, bool immediate);
    virtual int GetActivePagesCount() const;
    virtual void HidePages();
    virtual void ShowPages();
    virtual void OnPagesWereHidden() { FillItems(true, false); }
    virtual void FillItems(bool showPages, bool onlyUpdate);
    virtual void InitNewPage(InventoryPage*) {}
    virtual void UpdateScrollView(bool onlyUpdate);
    // The page the centring component centred, among the active pages; -1 when none.
    virtual int GetCurrentPage() const;
    virtual void OnCenteringFinished();
    virtual void OnGoToShopClicked();

    void InitItemDatabase();
    // The pool of every visible item of the group "Items": its special entry (when `special` gives one), then its
    // entry at the player's current price when it can be bought.
    static Items BuildItemPool(const std::function<std::shared_ptr<InventoryModel::Item>(const std::string&)>& special);
    // The special entry of an item, put before its priced entry in the pool; none in the base window.
    virtual std::shared_ptr<InventoryModel::Item> SpecialEntry(const std::string& /*itemPath*/) const {
        return nullptr;
    }
    int GetCurrentCenteredPage() const;
    void OnScrollViewPositionChange();
    void ScrollToNextPage() { ScrollBy(1); }
    void ScrollToPrevPage() { ScrollBy(-1); }

    static void Describe(engine::Schema<InventoryWindowViewController>& s);

protected:
    void OnDestroyed() override;
    engine::ui::UICenterOnChild* Centring() const;
    void ShowNoMessageOfTabs();
    void HideNoMessageOfTabs();
    void UpdateTabBadges();

    std::vector<engine::Ref<InventoryPage>> pages;
    int selectedTab = -1;
    bool hiding = false;
    int pageWithExistingItem = 0;
    std::vector<int> pagesWithNewItems;
    std::map<int, std::vector<std::pair<engine::Ref<BaseInventoryItem>, std::shared_ptr<InventoryModel::Item>>>>
        newItems;
    float cellWidth = 0, cellHeight = 0;

private:
    void ScrollBy(int step);
    void OnActualSizeInitHandler(ViewController*);
    engine::Connection coefficients_{}, newItemsList_{}, centringFinished_{}, positionChange_{};
};

// Group "Inventory", name "InventoryWindow"; the shop's starter replaces both.
class InventoryWindowStarter : public IWindowStarter {
public:
    ItemModel::ItemType startPad = ItemModel::ItemType::Other;  // Other: no tab preferred
    InventoryWindowStarter() = default;
    explicit InventoryWindowStarter(ItemModel::ItemType openPadOnStart) : startPad(openPadOnStart) {}
    std::string GetGroup() const override { return "Inventory"; }
    std::string GetName() const override { return "InventoryWindow"; }
    void SetupModels(ViewController* window) override;
};
