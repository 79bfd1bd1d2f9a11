// The inventory's answers to the quest pads and the item-source guide: the item information launcher on a
// pad's icon, the collections that hold an item (and their window) and the recipes that make one.
#include "gui/windows/ViewController.h"
#include "inventory/CraftController.h"
#include "inventory/window/CollectionsView.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerHooks.h"
#include "quests/ui/ItemGuideHooks.h"

namespace {
[[maybe_unused]] const bool itemGuideInventoryInstalled = [] {
    ItemGuideHooks::initItemInfo = [](engine::GameObject* icon, const std::shared_ptr<ItemModel>& item,
                                      ViewController* window, const std::shared_ptr<DataNode>& source) {
        if (!icon) return;
        auto* launcher = icon->GetComponent<InventoryWindowLauncher>();
        if (!launcher) launcher = icon->AddComponent<InventoryWindowLauncher>();
        launcher->Init(item, window, source, false);
    };
    ItemGuideHooks::collectionHoldsItem = [](const std::string& item) {
        return !PlayerHooks::findCollectionContainingItem(item).empty();
    };
    ItemGuideHooks::openCollections = [](const ItemGuideHooks::ItemPtr& item, bool showHintArrow) {
        return CollectionsStarter::Show(item, showHintArrow) != nullptr;
    };
    ItemGuideHooks::canCraftItem = [](const std::string& item) { return CraftController::CanCraftItem(item); };
    return true;
}();
}  // namespace
