// The room's decoration shop sits below the store: its buy button comes from here.
#include "store/shop/BuyButton.h"
#include "town/rooms/PlayerRoomHooks.h"

namespace {
[[maybe_unused]] const bool playerRoomStoreHooksInstalled = [] {
    PlayerRoomHooks::bindBuyButton = [](engine::GameObject* button, const std::shared_ptr<InventoryModel::Item>& entry,
                                        std::function<void()> onBuy) {
        auto* buy = button && entry ? button->GetComponent<BuyButton>() : nullptr;
        if (!buy) return false;
        buy->Init(*entry);
        if (onBuy) buy->OnBuyClicked.Add([onBuy = std::move(onBuy)](engine::GameObject*) { onBuy(); });
        return true;
    };
    return true;
}();
}  // namespace
