#pragma once
// What the room's windows need of the libraries above the town (the store, the leaderboards, the tutorials):
// each is installed by its own side and left empty while that side is not linked in.
#include <functional>
#include <memory>
#include <string>

#include "player/InventoryModel.h"

class PlayerRoomSlotModel;
namespace engine {
class GameObject;
}

struct PlayerRoomHooks {
    // Binds the buy button on `button` to the entry and runs `onBuy` when the purchase may go ahead; false
    // when the object has no buy button (or the store is not linked in).
    static inline std::function<bool(engine::GameObject* button, const std::shared_ptr<InventoryModel::Item>& entry,
                                     std::function<void()> onBuy)>
        bindBuyButton;
    // The backend login is established; unset counts as not logged in.
    static inline std::function<bool()> isLoggedIn;
    // The player's place on the room-rating board, 1-based (0: the board holds no entry of the player), or
    // the error text.
    static inline std::function<void(std::function<void(int place)> onPlace,
                                     std::function<void(const std::string& error)> onError)>
        getRoomRatingPosition;
    // Hands a slot button's tutorial target its slot node and button; unset until the room tutorial lands.
    static inline std::function<void(engine::GameObject* target, const std::shared_ptr<PlayerRoomSlotModel>& slot,
                                     engine::GameObject* button)>
        initSlotTutorial;
};
