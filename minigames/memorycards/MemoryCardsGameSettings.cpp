/*
 * Chooses a battle's board from the player's monster kills: RowFor finds the difficulty row and
 * LayoutFor draws one of its layouts. An empty list of rows or layouts is logged and gives no
 * layout, so the caller must handle an empty result. The rest describes the settings to the
 * serializer.
 */
#include "minigames/memorycards/MemoryCardsGameSettings.h"

#include "core/text/Randomizer.h"
#include "minigames/memorycards/MemoryCardsGameInfo.h"
#include "platform/base/Log.h"

namespace MiniGames::MemoryCards {

// The loop does not stop at the first miss, so list order decides, not the size of the thresholds.
// Rows at 0, 5 and 10 give row 1 for 7 kills; rows at 0, 10 and 5 give row 2 for 12.
int MemoryCardsGameSettings::RowFor(int kills) const {
    int row = 0;
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].MonsterKillsCount <= kills) row = static_cast<int>(i);
    return row;
}

std::optional<std::string> MemoryCardsGameSettings::LayoutFor(int kills) const {
    // Checked first because RowFor answers 0 for an empty list too, which would then be indexed.
    if (Levels.empty()) {
        engine::Debug::LogError("Memory cards: " + Path + " lists no levels; no board to play");
        return std::nullopt;
    }
    const int row = RowFor(kills);
    const auto& layouts = Levels[static_cast<std::size_t>(row)].Layouts;
    if (layouts.empty()) {
        engine::Debug::LogError("Memory cards: level row " + std::to_string(row) + " of " + Path +
                                " lists no layouts; no board to play");
        return std::nullopt;
    }
    // The index must stay below the size, so this counts on the upper bound being left out of the
    // draw.
    return layouts[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(layouts.size())))];
}

}  // namespace MiniGames::MemoryCards

QM_SERIALIZABLE(MiniGames::MemoryCards::MemoryCardsGameSettings::LevelSettings,
                "MiniGames.MemoryCards.MemoryCardsGameSettings+LevelSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::MemoryCards::MemoryCardsGameSettings,
                "MiniGames.MemoryCards.MemoryCardsGameSettings, Quillmere");
QM_SERIALIZABLE(MiniGames::MemoryCards::MemoryCardsGameInfo, "MiniGames.MemoryCards.MemoryCardsGameInfo, Quillmere");

void MiniGames::MemoryCards::MemoryCardsGameSettings::LevelSettings::Describe(engine::Schema<LevelSettings>& s) {
    s.Field("MonsterKillsCount", &LevelSettings::MonsterKillsCount).Field("Layouts", &LevelSettings::Layouts);
}

void MiniGames::MemoryCards::MemoryCardsGameSettings::Describe(engine::Schema<MemoryCardsGameSettings>& s) {
    s.Base<MiniGameSettings>()
        .Field("TutorialLayout", &MemoryCardsGameSettings::TutorialLayout)
        .Field("Levels", &MemoryCardsGameSettings::Levels);
}
