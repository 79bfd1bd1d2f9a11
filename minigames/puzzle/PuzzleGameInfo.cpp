/*
 * Describes the play record by its base fields alone.
 */
#include "minigames/puzzle/PuzzleGameInfo.h"

void MiniGames::Puzzle::PuzzleGameInfo::Describe(engine::Schema<PuzzleGameInfo>& s) { s.Base<MiniGameInfo>(); }
