/*
 * Describes the play record through its base's fields, adding none.
 */
#include "minigames/words/WordsGameInfo.h"

void MiniGames::Word::WordsGameInfo::Describe(engine::Schema<WordsGameInfo>& s) { s.Base<MiniGameInfo>(); }
