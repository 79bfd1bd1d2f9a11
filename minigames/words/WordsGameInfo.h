#pragma once
// The words game's play record: ItemsCount counts the solved words.
#include "ho/launch/MiniGameInfo.h"

namespace MiniGames::Word {

class WordsGameInfo : public MiniGameInfo {
public:
    static void Describe(engine::Schema<WordsGameInfo>& s);
};

}  // namespace MiniGames::Word
