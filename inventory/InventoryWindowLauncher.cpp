/*
 * Opens the item information window when the object is clicked. Init stores the item and its
 * source and hooks the click; Launch then finds the player's record of the item, or builds one,
 * and passes it to the window through a starter. The hook installed at the end attaches such a
 * launcher to an object, given an item path.
 */
#include "inventory/InventoryWindowLauncher.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/ItemInfoWindowViewController.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"

void InventoryWindowLauncher::Init(std::shared_ptr<ItemModel> item, ViewController* sourceController,
                                   std::shared_ptr<DataNode> sourceModel, bool isEquip) {
    item_ = std::move(item);
    // The source window may close before the click, so it is held by a reference that can be
    // checked, not a bare pointer.
    source_ = engine::Ref<ViewController>(sourceController);
    sourceModel_ = std::move(sourceModel);
    isEquip_ = isEquip;
    // Init may run again for another item. A second handler would open two windows on one click.
    if (hooked_) return;
    hooked_ = true;
    engine::ui::UIEventListener::Get(gameObject())
        ->onClick.Add([self = engine::Ref<InventoryWindowLauncher>(this)](engine::GameObject*) {
            if (auto* l = self.Get()) l->Launch();
        });
}

ViewController* InventoryWindowLauncher::Launch() {
    if (!item_) {
        engine::Debug::LogError("The item information launcher on " + gameObject()->name() + " has no item");
        return nullptr;
    }
    // The player's own record when there is one (its count shows), else the bare item.
    std::shared_ptr<InventoryModel::Item> entry;
    // The record is looked up at each click, so the count shown is the current one.
    if (PlayerController::IsExists())
        if (const auto& inventory = PlayerController::Instance()->Inventory())
            entry = inventory->GetInventoryItem(item_->GetFullPath());
    if (!entry) {
        // An item the player does not own is shown with count 0. The record is built from the path
        // alone, so the model is attached by hand; the window reads the price from it.
        entry = std::make_shared<InventoryModel::Item>(item_->GetFullPath(), 0);
        entry->Model = item_;
    }
    auto* wm = InstancesManager::WindowsManager();
    // The cast gives null when the source is gone or offers no item actions; the window then hides
    // its use button.
    auto ref =
        wm ? wm->CreateWindow(source_.Get(), std::make_shared<ItemInfoWindowStarter>(
                                                 entry, dynamic_cast<IItemInfo*>(source_.Get()), sourceModel_, false))
           : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError("The item information window of " + item_->Name() + " could not be opened");
        return nullptr;
    }
    // Creating the window does not show it; that is done here, once the view is known to exist.
    view->Show();
    return view;
}

QM_COMPONENT(InventoryWindowLauncher, "InventoryWindowLauncher");

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::initItemInfoLauncher = [](engine::GameObject* launcher, const std::string& itemPath,
                                                  ViewController* source) {
        if (!launcher) return;
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        auto item = state ? state->GetModel<ItemModel>(itemPath) : nullptr;
        if (!item) {
            engine::Debug::LogError("The item " + itemPath + " is unknown: its information launcher is left out");
            return;
        }
        // Reuses a launcher already on the object, so its click stays hooked once.
        auto* l = launcher->GetComponent<InventoryWindowLauncher>();
        if (!l) l = launcher->AddComponent<InventoryWindowLauncher>();
        l->Init(std::move(item), source, nullptr, false);
    };
    return true;
}();
}  // namespace
