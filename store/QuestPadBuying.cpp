// The shop's answers to the quest window's item pads: the pad's buy button is the shop's BuyButton, whose
// checks pass before the pad hears of a press. Until the shop's buy confirmation window serves them, a press
// asks to confirm in a message box before buying through the player controller.
#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerController.h"
#include "quests/ui/FindItemConditionGUI.h"
#include "quests/ui/ItemGuideHooks.h"
#include "store/shop/BuyButton.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    ItemGuideHooks::initBuyButton = [](engine::GameObject* button, const InventoryModel::Item& item,
                                       FindItemConditionGUI* pad) {
        auto* buy = button ? button->GetComponent<BuyButton>() : nullptr;
        if (!buy) {
            engine::Debug::LogError("The quest pad's buy button " + (button ? button->name() : std::string("?")) +
                                    " has no BuyButton");
            return false;
        }
        buy->Init(item);
        if (pad) {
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
        if (!item || !item->Model || !PlayerController::IsExists()) return {};
        engine::Ref<ViewController> source(window);
        auto* box = MessageBox::ShowMessageBox(
            window, "ID_Text_BuyConfirm_Question",
            [item, source, bought](MessageBoxViewController::MessageBoxBag&) {
                PlayerController::Instance()->BuyItem(
                    *item,
                    [bought](bool ok) {
                        if (ok && bought) bought();
                    },
                    source.Get());
            },
            "ID_Text_Buy");
        return engine::Ref<ViewController>(box);
    };
    return true;
}();
}  // namespace
