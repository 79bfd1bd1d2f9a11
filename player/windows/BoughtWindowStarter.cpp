/*
 * Turns an item, a set of products or a ready list into a starter and has the window manager
 * create the window from it. The Show functions all end in Open; SetupModels then carries the list
 * and the flags from the starter to the window controller. Those flags decide there whether the
 * items are only shown, granted at once or granted as flying drops.
 */
#include "player/windows/BoughtWindowStarter.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/windows/BoughtWindowViewController.h"

BoughtWindowStarter::BoughtWindowStarter(InventoryModel::Item item, ResourceAnalytics::ItemType origin, bool noDrop,
                                         bool onlyShow)
    : BoughtWindowStarter(std::vector<InventoryModel::Item>{std::move(item)}, origin, noDrop, onlyShow) {}

BoughtWindowStarter::BoughtWindowStarter(std::vector<InventoryModel::Item> list, ResourceAnalytics::ItemType origin,
                                         bool noDrop_, bool onlyShow_)
    : items(std::move(list)), resourceOrigin(origin), noDrop(noDrop_), onlyShow(onlyShow_) {}

// A window of another type is logged and left untouched, with nothing thrown, so an override that
// calls this first still goes on with its own work.
void BoughtWindowStarter::SetupModels(ViewController* window) {
    auto* w = dynamic_cast<BoughtWindowViewController*>(window);
    if (!w) {
        engine::Debug::LogError("BoughtWindow: the window is not a received-items window");
        return;
    }
    // The controller's Init builds its cells and drops from these four fields, so they must be set
    // before it runs. The list is copied and the starter keeps its own.
    w->Items = items;
    w->ResourceOrigin = resourceOrigin;
    w->NoDrop = noDrop;
    // The controller's own default is false, which grants; a show-only window depends on this
    // line.
    w->OnlyShow = onlyShow;
}

// Gives null both without a window manager and when the created window has no view; only the
// second case is logged. The window is shown before it is returned, so callers need not call Show.
BoughtWindowViewController* BoughtWindowStarter::Open(ViewController* parent,
                                                      std::shared_ptr<BoughtWindowStarter> starter) {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm) return nullptr;
    auto ref = wm->CreateWindow<BoughtWindowViewController>(parent, std::move(starter));
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("BoughtWindow: GUI/BoughtWindow/BoughtWindow could not be opened");
        return nullptr;
    }
    window->Show();
    return window;
}

BoughtWindowViewController* BoughtWindowStarter::ShowWindow(ViewController* parent,
                                                            const std::shared_ptr<ItemModel>& item,
                                                            ResourceAnalytics::ItemType origin, bool noDrop) {
    if (!item) return nullptr;
    return Open(parent, std::make_shared<BoughtWindowStarter>(InventoryModel::Item(item, 1), origin, noDrop, false));
}

BoughtWindowViewController* BoughtWindowStarter::ShowWindow(ViewController* parent, const ProductEntry& product,
                                                            ResourceAnalytics::ItemType origin, bool noDrop) {
    // Goes through the list form, so a product that is skipped there opens no window here either.
    return ShowWindow(parent, std::vector<ProductEntry>{product}, origin, true);
}

BoughtWindowViewController* BoughtWindowStarter::ShowWindow(ViewController* parent,
                                                            const std::vector<ProductEntry>& products,
                                                            ResourceAnalytics::ItemType origin, bool noDrop) {
    std::vector<InventoryModel::Item> list;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    for (const auto& p : products) {
        // Both conditions must hold: a subscription under another SKU is still listed with its
        // item.
        if (p.Subscription && p.SKU == PlayerController::SubscriptionProductName) continue;
        // Without a game state, or when the state does not know the path, the entry carries the
        // path alone and the window looks up the definition later.
        const auto model = state ? state->GetModel<ItemModel>(p.AssignedItem) : nullptr;
        if (model)
            list.emplace_back(model, 1);
        else
            list.emplace_back(p.AssignedItem, 1);
    }
    // Empty when no products were given or each of them was the skipped subscription. No window
    // opens then.
    if (list.empty()) return nullptr;
    return Open(parent, std::make_shared<BoughtWindowStarter>(std::move(list), origin, noDrop, false));
}

// Unlike the product form, an empty list is not refused here, and the caller chooses onlyShow.
BoughtWindowViewController* BoughtWindowStarter::ShowList(ViewController* parent,
                                                          std::vector<InventoryModel::Item> items,
                                                          ResourceAnalytics::ItemType origin, bool noDrop,
                                                          bool onlyShow) {
    return Open(parent, std::make_shared<BoughtWindowStarter>(std::move(items), origin, noDrop, onlyShow));
}
