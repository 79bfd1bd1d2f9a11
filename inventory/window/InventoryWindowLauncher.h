#pragma once
// Makes its object open the item information window (group "Inventory", name "ItemInfoWindow") of one
// item when clicked, as a child of the source window, which answers the window's actions when it offers them
// (the IItemInfo interfaces). Coins and crystals open the bank instead; experience opens nothing. An object
// without a collider gets one fitted to its widget, so that it can be clicked.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/state/DataNode.h"
#include "gui/windows/IWindowStarter.h"
#include "platform/base/Event.h"
#include "player/ItemModel.h"

class ViewController;

class InventoryWindowLauncher : public SceneBehaviourEx {
public:
    static inline const std::string WindowGroup = "Inventory";
    static inline const std::string WindowName = "ItemInfoWindow";

    // The bank on its default page (price kind None) over `source`; installed by the bank. Until then the
    // launcher logs that the bank is not available.
    static inline std::function<void(ViewController* source)> showBank;

    // Stores the four values; later calls replace them. `isEquip` is kept for the callers only.
    void Init(std::shared_ptr<ItemModel> item, ViewController* sourceController, std::shared_ptr<DataNode> sourceModel,
              bool isEquip);
    // A click: true only when the item information window was opened.
    bool Show();
    // The window a click would open; null without an item, for resources or when it could not be made (logged).
    ViewController* Launch();

    const std::shared_ptr<ItemModel>& Item() const { return item_; }
    ViewController* SourceController() const { return source_.Get(); }
    ViewController* Source() const { return source_.Get(); }
    const std::shared_ptr<DataNode>& SourceModel() const { return sourceModel_; }
    bool IsEquip() const { return isEquip_; }
    bool OpenFromCollectionWindow() const { return openFromCollectionWindow_; }
    void SetOpenFromCollectionWindow(bool v) { openFromCollectionWindow_ = v; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<ItemModel> item_;
    engine::Ref<ViewController> source_;
    std::shared_ptr<DataNode> sourceModel_;
    bool isEquip_ = false;
    bool openFromCollectionWindow_ = false;
    engine::Connection click_{};
};
