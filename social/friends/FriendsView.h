#pragma once
// The friends window: its tabs (friends, invite, gifts by the template's order) under one animated selector.
// Every show starts on StartTab; the gifts tab's inner tab is handed on at the first selection that shows it.
#include <vector>

#include "gui/windows/QMViewController.h"
#include "inventory/window/InventorySelector.h"
#include "platform/ui/UIFields.h"

class IInitable;

class FriendsView : public QMViewController {
public:
    engine::ui::ObjectRef<InventorySelector> inventorySelector;
    std::vector<engine::ui::ObjectRef<engine::GameObject>> tabs;        // each carries one tab component
    std::vector<engine::ui::ObjectRef<engine::GameObject>> tabButtons;  // button i selects tab i
    engine::ui::ObjectRef<engine::GameObject> giftsAlert;
    int StartTab = 0;
    int InnerTab = 0;  // 0: none

    void Init() override;
    void Show() override;
    void SelectTab(int n);
    // The tab named by the object's name in decimal; ignored while the friends tab loads.
    void ApplyTab(engine::GameObject* button);
    void UpdateGiftsAlert();
    int CurrentTab() const { return currentTabNum; }
    // The item-information callbacks do nothing in this window.
    void BuyItem() {}
    void FindItem() {}
    void FindItemInCollection() {}

    static void Describe(engine::Schema<FriendsView>& s);

private:
    IInitable* TabOf(int n) const;
    int currentTabNum = -1;
    bool hooked_ = false;
};
