#pragma once
// Makes its object open the item information window (group "Inventory", name "ItemInfoWindow") of one
// item when clicked, as a child of the source window, which answers the window's use and buy buttons when
// it offers them (IItemInfoUse, IItemInfoBuy).
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/state/DataNode.h"
#include "gui/windows/IWindowStarter.h"
#include "player/ItemModel.h"

class ViewController;

class InventoryWindowLauncher : public SceneBehaviourEx {
public:
    static inline const std::string WindowGroup = "Inventory";
    static inline const std::string WindowName = "ItemInfoWindow";

    // Later calls replace the item and the source; the click is hooked once.
    void Init(std::shared_ptr<ItemModel> item, ViewController* sourceController, std::shared_ptr<DataNode> sourceModel,
              bool isEquip);
    // Opens the window; null without an item or when the window could not be made (logged).
    ViewController* Launch();

    const std::shared_ptr<ItemModel>& Item() const { return item_; }
    ViewController* Source() const { return source_.Get(); }

private:
    std::shared_ptr<ItemModel> item_;
    engine::Ref<ViewController> source_;
    std::shared_ptr<DataNode> sourceModel_;
    bool isEquip_ = false;
    bool hooked_ = false;
};
