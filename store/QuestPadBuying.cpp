// The shop's answers to the quest window's item pads until the shop's own buy button and buy confirmation
// serve them: the pad's price button shows the item's price, and a press asks to confirm before buying
// through the player controller.
#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "quests/ui/ItemGuideHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    ItemGuideHooks::initBuyButton = [](engine::GameObject* button, const InventoryModel::Item& item) {
        auto* price = button ? button->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr;
        if (price) price->SetText(std::to_string(item.GetRealPrice()));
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
