#pragma once
// One page of the inventory strip and its cells. Cells are copied from the page's cell template only when
// more are needed than the page ever had; afterwards they are refilled, shown or disabled, never destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "player/InventoryModel.h"

class InventoryPage;

// One cell of a page: the base of the plain inventory cell and of the shop cell.
class BaseInventoryItem : public SceneBehaviourEx {
public:
    virtual void Init(InventoryPage* page) { container = engine::Ref<InventoryPage>(page); }
    virtual void Fill(const std::shared_ptr<InventoryModel::Item>&) {}
    virtual void RemoveItem() {}
    virtual void OnShow(bool /*current*/) {}
    virtual void OnHide() {}
    virtual void Disable() { gameObject()->SetActive(false); }
    // The cell's new-item badge; only shop cells carry one.
    virtual engine::GameObject* NewItemBadge() { return nullptr; }

    InventoryPage* Container() const { return container.Get(); }

protected:
    engine::Ref<InventoryPage> container;
};

class InventoryPage : public SceneBehaviourEx {
public:
    using Items = std::vector<std::shared_ptr<InventoryModel::Item>>;

    int cellsCount = 6;
    engine::ui::ObjectRef<engine::GameObject> itemTemplate;  // carries a BaseInventoryItem; kept inactive
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;

    // Fills the page's cells from items[startIndex...]; returns the start of the next page.
    virtual int FillItemsPage(int pageIndex, const Items& items, int startIndex);
    virtual void InitNewItem(BaseInventoryItem* cell) { cell->Init(this); }
    virtual void HidePage(bool complete, std::function<void()> onComplete);
    virtual void ShowPage(bool current, bool complete, std::function<void()> onComplete);
    // Fades the page's alpha; onComplete runs only when `complete`.
    virtual void AnimatedPage(float from, float to, float time, bool complete, std::function<void()> onComplete);
    virtual void OnShow(bool current);
    virtual void OnHide();
    virtual void RemoveItem(BaseInventoryItem* cell);
    virtual void Disable() { gameObject()->SetActive(false); }

    const std::vector<engine::Ref<BaseInventoryItem>>& ItemCells() const { return itemCells; }
    int PageIndex() const { return pageIndex; }

    static void Describe(engine::Schema<InventoryPage>& s);

protected:
    std::vector<engine::Ref<BaseInventoryItem>> itemCells;
    int pageIndex = 0;
};
