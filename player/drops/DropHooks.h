#pragma once
// What the drops ask of the features built above them: the interface widgets they fly to, the pads of the
// main interface, the squirrel event, the town map and the hidden-object scene's own drop kind. Each feature
// installs its answer when its library is linked in; until then the defaults answer none or false, and a
// drop without a destination lands at once.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIWidget;
}
class DropGUIItem;
class ItemModel;

struct DropHooks {
    // The interface element each kind of drop flies to.
    enum class Destination {
        CoinsIcon,
        CrystalsIcon,
        LevelDropTarget,
        EnergyIcon,
        CouponIcon,
        AvatarTexture,
        InventoryDestination,
    };
    static inline std::function<engine::ui::UIWidget*(Destination)> destination = [](Destination) {
        return static_cast<engine::ui::UIWidget*>(nullptr);
    };
    // The inventory button's "open, then pick" and "close, then idle" animations.
    static inline std::function<void()> onDropStartFlying;
    static inline std::function<void()> onDropArrived;

    // ---- amulets: the timer pad of an active amulet (its widget), whether it shows, and revealing it
    static inline std::function<engine::ui::UIWidget*(const std::string& amuletPath)> amuletPad;
    static inline std::function<bool(engine::ui::UIWidget* pad)> amuletPadVisible;
    static inline std::function<void(engine::ui::UIWidget* pad)> showAmuletPad;

    // ---- collection pieces: the quest list entry that asks for the item, the collection pad's slot
    static inline std::function<engine::ui::UIWidget*(const std::string& itemPath)> questItemTarget;
    static inline std::function<engine::ui::UIWidget*(const std::string& itemPath)> collectionPadPlace;

    // ---- the squirrel event and the town's isometric house view
    static inline std::function<std::string()> squirrelRewardItem = [] { return std::string(); };
    static inline std::function<bool()> squirrelQuestActive = [] { return false; };
    static inline std::function<void()> openSquirrelWindow;
    static inline std::function<bool()> isometricViewExists = [] { return false; };
    // Adds the hidden-object scene's red-reward drop kind to the object; none while that kind is missing.
    static inline std::function<DropGUIItem*(engine::GameObject* obj)> addRedRewardDrop;

    // ---- what a received item starts: a scratch card that opens at once, a miracle's window
    static inline std::function<bool(const std::shared_ptr<ItemModel>& card)> scratchCardLaunchesAtOnce =
        [](const std::shared_ptr<ItemModel>&) { return false; };
    // Turns the map to the miracle that needs the item and opens its window; false when none needs it.
    static inline std::function<bool(const std::string& itemPath)> focusMiracleFor = [](const std::string&) {
        return false;
    };
    // A gift of the item uses one prioritised find of it in every location that lists it.
    static inline std::function<void(const std::string& itemPath)> useGiftedPrioritizedFind;

    // Where rewards outside a scene spring from: the camera zoomer's position, the origin without one.
    static engine::Vector3 DropSourcePosition();
};
