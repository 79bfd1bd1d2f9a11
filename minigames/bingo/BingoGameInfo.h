#pragma once
// The bingo game's play record: ItemsCount counts the completed cards.
#include "ho/launch/MiniGameInfo.h"

namespace MiniGames::Bingo {

class BingoGameInfo : public MiniGameInfo {
public:
    static void Describe(engine::Schema<BingoGameInfo>& s);
};

}  // namespace MiniGames::Bingo
