/*
 * Describes the play record by its base's fields, adding none.
 */
#include "minigames/bingo/BingoGameInfo.h"

void MiniGames::Bingo::BingoGameInfo::Describe(engine::Schema<BingoGameInfo>& s) { s.Base<MiniGameInfo>(); }
