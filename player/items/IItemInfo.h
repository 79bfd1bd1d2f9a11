#pragma once
// What a window that opens the item-information window may offer it: each action is offered only when the
// source implements its interface (and the item qualifies); the window performs the action and tells the
// source. The window itself comes with the inventory's library, which installs ItemInfoHooks::open.
#include <functional>
#include <memory>
#include <string>

#include "player/InventoryModel.h"

class ViewController;

// Marker of a window or tool that opens the item-information window.
class IItemInfo {
public:
    virtual ~IItemInfo() = default;
};

class IItemInfoUse : public virtual IItemInfo {
public:
    // Asked to use the item; the window closes afterwards.
    virtual void UseItem(const std::shared_ptr<InventoryModel::Item>& item) = 0;
};

class IItemInfoBuy : public virtual IItemInfo {
public:
    // Told after a purchase made in the window succeeded.
    virtual void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) = 0;
};

class IItemInfoFind : public virtual IItemInfo {
public:
    // Told after the player asked where to find the item.
    virtual void FindItem(const std::shared_ptr<InventoryModel::Item>& item) = 0;
};

// Avatar clothing.
class IItemInfoEquip : public virtual IItemInfo {
public:
    virtual void ChangeEquip(const std::shared_ptr<InventoryModel::Item>& item) = 0;
    virtual bool IsEquip(const std::shared_ptr<InventoryModel::Item>& item) = 0;
    virtual bool IsOwned(const std::shared_ptr<InventoryModel::Item>& item) = 0;
    virtual bool IsDefault(const std::shared_ptr<InventoryModel::Item>& item) = 0;
};

class IItemInfoToCollection : public virtual IItemInfo {
public:
    // Told after the player went to the item's collection.
    virtual void FindItemInCollection(const std::shared_ptr<InventoryModel::Item>& item) = 0;
};

struct ItemInfoHooks {
    // Opens and shows the item-information window for a shop entry as a child of `parent` (may be null);
    // null when it cannot be opened. With overrideUse its use button calls the source's UseItem.
    using Open = std::function<ViewController*(std::shared_ptr<InventoryModel::Item> item, IItemInfo* source,
                                               bool overrideUse, ViewController* parent)>;
    static inline Open open;
    // The window for the shop entry of one item of `path` at its current price; null when there is no such
    // item, no shop or no window.
    static ViewController* OpenShopEntry(const std::string& path, IItemInfo* source, bool overrideUse,
                                         ViewController* parent);
};
