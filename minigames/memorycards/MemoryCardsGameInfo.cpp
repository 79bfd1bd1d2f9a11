/*
 * Describes the play record's layout name on top of the base record's fields.
 */
#include "minigames/memorycards/MemoryCardsGameInfo.h"

void MiniGames::MemoryCards::MemoryCardsGameInfo::Describe(engine::Schema<MemoryCardsGameInfo>& s) {
    s.Base<MiniGameInfo>().Field("LayoutName", &MemoryCardsGameInfo::LayoutName);
}
