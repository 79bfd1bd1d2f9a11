#pragma once
// What the town conditions and their pads ask of the town built above them: monster kill records and living
// monsters, the player's room slots, and the map's shows. The town installs the answers when its library is
// linked in; until then the defaults answer: no kill record, no monster, no slot, nothing shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ho/HOStatisticsData.h"

class ViewController;

struct TownConditionHooks {
    struct SlotInfo {
        std::string SpriteName;
        int Price = 0;           // coupons
        std::string Location;    // the path of the location holding the slot's room; empty outside every room
        bool Available = false;  // its room is not disabled: it can be bought now
    };

    // The saved kill record of the monster kind at the path, made when missing; null without a generator.
    static inline std::function<std::shared_ptr<KillStat>(const std::string& npcPath)> killRecord =
        [](const std::string&) { return nullptr; };
    // The number of living monsters of the kind.
    static inline std::function<int(const std::string& npcPath)> aliveMonsters = [](const std::string&) { return 0; };
    // A new monster state of the kind; false when the path names no kind.
    static inline std::function<bool(const std::string& npcPath)> createMonster = [](const std::string&) {
        return false;
    };
    // The slot's picture, price and room; none when the path names no slot.
    static inline std::function<std::optional<SlotInfo>(const std::string& slotPath)> slotInfo =
        [](const std::string&) { return std::nullopt; };
    // Whether the slot at the path was bought; none when the path names no slot.
    static inline std::function<std::optional<bool>(const std::string& slotPath)> slotUnlocked =
        [](const std::string&) { return std::nullopt; };

    // ---- the pads' find buttons: false when the map could not show it
    static inline std::function<bool(const std::string& npcPath)> showMonster = [](const std::string&) {
        return false;
    };
    // The monster-absence box for the kind over the window; false when the path names no kind.
    static inline std::function<bool(const std::string& npcPath, ViewController* window)> showMonsterAbsence =
        [](const std::string&, ViewController*) { return false; };
    static inline std::function<bool(const std::string& miraclePath)> showMiracle = [](const std::string&) {
        return false;
    };
};
