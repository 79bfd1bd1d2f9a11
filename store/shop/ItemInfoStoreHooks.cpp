// The item information window sits below the store: its buy button and coin/crystal pad come from here.
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "store/pads/ResourcePadViewController.h"
#include "store/shop/BuyButton.h"

namespace {
// The bool exists only so that its initialiser runs during static initialisation and installs both
// hooks; nothing reads the value.
[[maybe_unused]] const bool itemInfoStoreHooksInstalled = [] {
    ItemInfoWindowHooks::initBuyButton = [](engine::GameObject* button,
                                            const std::shared_ptr<InventoryModel::Item>& entry,
                                            std::function<void()> onBuy) {
        // A null button, a null entry or an object without a BuyButton all end in false, so the
        // caller learns that nothing was bound. The entry is checked here because it is
        // dereferenced below.
        auto* buy = button && entry ? button->GetComponent<BuyButton>() : nullptr;
        if (!buy) return false;
        buy->Init(*entry);
        buy->OnBuyClicked.Add([onBuy = std::move(onBuy)](engine::GameObject*) { onBuy(); });
        return true;
    };
    ItemInfoWindowHooks::openResourcesPad = [](ViewController* parent) -> ViewController* {
        // The container is tested first, so the windows manager is asked for only once there is
        // one. Without it the result is null.
        auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
        auto ref = wm ? wm->CreateWindow(parent, std::make_shared<ResourcesPadWindowStarter>(false)) : nullptr;
        return ref ? ref->View() : nullptr;
    };
    return true;
}();
}  // namespace
