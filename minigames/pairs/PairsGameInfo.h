#pragma once
// The pairs game's play record: ItemsCount counts the found pairs.
#include "ho/launch/MiniGameInfo.h"

namespace MiniGames::Pairs {

class PairsGameInfo : public MiniGameInfo {
public:
    static void Describe(engine::Schema<PairsGameInfo>& s);
};

}  // namespace MiniGames::Pairs
