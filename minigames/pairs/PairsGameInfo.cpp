/*
 * Describes the play record by the fields of MiniGameInfo alone, adding none.
 */
#include "minigames/pairs/PairsGameInfo.h"

void MiniGames::Pairs::PairsGameInfo::Describe(engine::Schema<PairsGameInfo>& s) { s.Base<MiniGameInfo>(); }
