// The shop's answers to the quest window's item pads: the pad's buy button is the shop's BuyButton, whose
// checks pass before the pad hears of a press, and a press opens the buy confirmation for one of the item.
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerController.h"
#include "quests/ui/FindItemConditionGUI.h"
#include "quests/ui/ItemGuideHooks.h"
#include "store/shop/BuyButton.h"
#include "store/shop/BuyConfirmViewController.h"

namespace {
// Runs during static initialization and only stores the three hooks; the player and the windows
// manager are looked up when a hook is called.
[[maybe_unused]] const bool questPadBuyingInstalled = [] {
    ItemGuideHooks::initBuyButton = [](engine::GameObject* button, const InventoryModel::Item& item,
                                       FindItemConditionGUI* pad) {
        auto* buy = button ? button->GetComponent<BuyButton>() : nullptr;
        // A missing button and a button without the component both end here; the log shows "?" for
        // the first.
        if (!buy) {
            engine::Debug::LogError("The quest pad's buy button " + (button ? button->name() : std::string("?")) +
                                    " has no BuyButton");
            return false;
        }
        buy->Init(item);
        if (pad) {
            // Removing first keeps a single subscription when the same pad is set up again;
            // otherwise one press would call BuyClick twice.
            buy->OnBuyClicked.Remove(pad, &FindItemConditionGUI::BuyClick);
            buy->OnBuyClicked.Add(pad, &FindItemConditionGUI::BuyClick);
        }
        return true;
    };
    ItemGuideHooks::isMoneyPriced = [](const InventoryModel::Item& item) {
        return item.GetRealPriceResource() == ItemModel::PriceType::Money;
    };
    ItemGuideHooks::openBuyConfirmation = [](const ItemGuideHooks::ItemPtr& item, ViewController* window,
                                             std::function<void()> bought) -> engine::Ref<ViewController> {
        // Any missing piece gives an empty Ref, so the caller must test the result before using
        // it.
        if (!item || !item->Model || !PlayerController::IsExists() || !InstancesManager::Container()) return {};
        auto starter = std::make_shared<BuyConfirmWindowStarter>(*item, item->Count);
        // The starter may end up without a shop item for this one; then no window is created.
        if (!starter->item) return {};
        auto ref = InstancesManager::WindowsManager()->CreateWindow(window, starter);
        auto* confirm = ref ? dynamic_cast<BuyConfirmViewController*>(ref->View()) : nullptr;
        if (!confirm) return {};
        // Subscribed before Show, so the listener is in place by the time the player can buy. The
        // bought shop item is dropped, as the caller's callback takes no argument.
        if (bought) confirm->OnItemWasBought.Add([bought](const std::shared_ptr<ShopModel::ShopItem>&) { bought(); });
        confirm->Show();
        return engine::Ref<ViewController>(confirm);
    };
    return true;
}();
}  // namespace
