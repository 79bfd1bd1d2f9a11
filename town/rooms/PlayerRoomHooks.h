#pragma once
// What the room's windows need of the store, which sits above the town: installed by the store's side.
#include <functional>
#include <memory>

#include "player/InventoryModel.h"

namespace engine {
class GameObject;
}

struct PlayerRoomHooks {
    // Binds the buy button on `button` to the entry and runs `onBuy` when the purchase may go ahead; false
    // when the object has no buy button (or the store is not linked in).
    static inline std::function<bool(engine::GameObject* button, const std::shared_ptr<InventoryModel::Item>& entry,
                                     std::function<void()> onBuy)>
        bindBuyButton;
};
