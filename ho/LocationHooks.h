#pragma once
// What location play asks of the features built above it (the timed events, the mini-games). Each feature
// installs its answer when its library is linked in; until then the defaults below answer.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct LocationHooks {
    // Whether the squirrel event's quest runs now: its plays mark a reward in red.
    static inline std::function<bool()> squirrelQuestActive = [] { return false; };
    // The mahjong layout name that means "draw one from the master levels"; a new location record starts
    // with it.
    static inline std::function<std::string()> mahjongRandomLayoutName = [] { return std::string(); };
    // The scene object of the running mini-game's activator, which carries its score bar's tween; null
    // when no mini-game runs.
    static inline std::function<engine::GameObject*()> miniGameActivatorObject = [] {
        return static_cast<engine::GameObject*>(nullptr);
    };
};
