#pragma once
// What the item pads and the item-source guide ask of the libraries above this one: the town map's searches
// and shows, the monster-absence box, the collections and craft windows, the daily-task item, the item
// information launcher, the shop's price button and buy confirmation, and the no-internet box. Each owner
// installs its answer; the defaults answer as if the feature were not there (nothing found, nothing opened).
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Ref.h"
#include "player/InventoryModel.h"

class DataNode;
class FindItemConditionGUI;
class ItemModel;
class ViewController;
namespace engine {
class GameObject;
}

struct ItemGuideHooks {
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    using Test = std::function<bool(const std::string& itemPath)>;
    static bool Never(const std::string&) { return false; }

    // ---- town: each show answers whether it showed something
    static inline Test mapHasLocationWithItem = Never;
    static inline Test showRandomLocationWithItem = Never;
    static inline Test livingMonsterHoldsItem = Never;
    static inline Test showMonsterWithItem = Never;
    // Opens the absence box of a monster kind that can hold the item over `window`; false when none can.
    static inline std::function<bool(const std::string& itemPath, ViewController* window)> showMonsterAbsence =
        [](const std::string&, ViewController*) { return false; };
    // The map shows the location at the path: its sector's menu with the hint, then its preview.
    static inline Test showLocation = Never;

    // ---- inventory
    static inline Test collectionHoldsItem = Never;
    // Opens the collections window on the item; false when it could not be made.
    static inline std::function<bool(const ItemPtr& item, bool showHintArrow)> openCollections =
        [](const ItemPtr&, bool) { return false; };
    static inline Test canCraftItem = Never;
    // Opens the craft window on the item with its hint arrow and focuses the craft building.
    static inline std::function<bool(const ItemPtr& item)> openCraft = [](const ItemPtr&) { return false; };
    // Makes `icon` open the item's information window from `window` for the quest `source`.
    static inline std::function<void(engine::GameObject* icon, const std::shared_ptr<ItemModel>& item,
                                     ViewController* window, const std::shared_ptr<DataNode>& source)>
        initItemInfo = [](engine::GameObject*, const std::shared_ptr<ItemModel>&, ViewController*,
                          const std::shared_ptr<DataNode>&) {};

    // ---- goals
    static inline Test isDailyQuestsItem = Never;
    // Opens the diary on its daily tab.
    static inline std::function<bool()> openDailyDiary = [] { return false; };

    // ---- store
    // Shows the shop line's price on the pad's buy button and routes the button's buy event (raised once the
    // shop's network and funds checks pass) to the pad's BuyClick. False when the button cannot: the pad then
    // takes the button's plain click.
    static inline std::function<bool(engine::GameObject* button, const InventoryModel::Item& item,
                                     FindItemConditionGUI* pad)>
        initBuyButton = [](engine::GameObject*, const InventoryModel::Item&, FindItemConditionGUI*) { return false; };
    // Opens a buy confirmation of `item` as a child of `window`; `bought` runs after each purchase from it.
    // None when there is no shop line.
    static inline std::function<engine::Ref<ViewController>(const ItemPtr& item, ViewController* window,
                                                            std::function<void()> bought)>
        openBuyConfirmation =
            [](const ItemPtr&, ViewController*, std::function<void()>) { return engine::Ref<ViewController>(); };
    // The item's shop line is priced in real money.
    static inline std::function<bool(const InventoryModel::Item& item)> isMoneyPriced =
        [](const InventoryModel::Item&) { return false; };

    // ---- online
    static inline std::function<void(ViewController* over)> showNoInternet = [](ViewController*) {};
};
