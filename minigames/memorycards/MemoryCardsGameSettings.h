#pragma once
// The battle's tuning, the static node "Settings.MemoryCardsSettings": difficulty rows by the player's
// monster kills, each naming the board templates one of which is drawn, and the tutorial's own board.
#include <optional>
#include <string>
#include <vector>

#include "minigames/frame/MiniGameSettings.h"

namespace MiniGames::MemoryCards {

class MemoryCardsGameSettings : public MiniGameSettings {
public:
    static inline const std::string Path = "Settings.MemoryCardsSettings";

    struct LevelSettings {
        int MonsterKillsCount = 0;  // the row applies from this many kills on
        std::vector<std::string> Layouts;
        static void Describe(engine::Schema<LevelSettings>& s);
    };

    std::string TutorialLayout;
    std::vector<LevelSettings> Levels;

    // The last row in list order whose kills are reached; 0 when none is (also without rows).
    int RowFor(int kills) const;
    // A layout drawn from RowFor(kills) through the shared Randomizer; none, logged, without rows or
    // layouts in that row.
    std::optional<std::string> LayoutFor(int kills) const;

    static void Describe(engine::Schema<MemoryCardsGameSettings>& s);
};

}  // namespace MiniGames::MemoryCards
