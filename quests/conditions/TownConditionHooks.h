#pragma once
// What the town conditions ask of the town built above them: monster kill records and living monsters, and
// the player's room slots. The town installs the answers when its library is linked in; until then the
// defaults answer: no kill record, no monster, no slot.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ho/HOStatisticsData.h"

struct TownConditionHooks {
    // The saved kill record of the monster kind at the path, made when missing; null without a generator.
    static inline std::function<std::shared_ptr<KillStat>(const std::string& npcPath)> killRecord =
        [](const std::string&) { return nullptr; };
    // The number of living monsters of the kind.
    static inline std::function<int(const std::string& npcPath)> aliveMonsters = [](const std::string&) { return 0; };
    // A new monster state of the kind; false when the path names no kind.
    static inline std::function<bool(const std::string& npcPath)> createMonster = [](const std::string&) {
        return false;
    };
    struct SlotInfo {
        std::string SpriteName;
        int Price = 0;  // coupons
    };
    // The slot's picture and price; none when the path names no slot.
    static inline std::function<std::optional<SlotInfo>(const std::string& slotPath)> slotInfo =
        [](const std::string&) { return std::nullopt; };
    // Whether the slot at the path was bought; none when the path names no slot.
    static inline std::function<std::optional<bool>(const std::string& slotPath)> slotUnlocked =
        [](const std::string&) { return std::nullopt; };
};
