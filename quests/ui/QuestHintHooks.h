#pragma once
// What the quest hint arrow asks of the town map (a library above the quests): whether a sector's location
// menu is open and whether a monster shows its hint arrow. The town installs the answers; until then both
// are false.
#include <functional>

struct QuestHintHooks {
    static inline std::function<bool()> locationMenuOpen = [] { return false; };
    static inline std::function<bool()> monsterArrowShown = [] { return false; };

    static bool MapBusy() {
        return (locationMenuOpen && locationMenuOpen()) || (monsterArrowShown && monsterArrowShown());
    }
};
