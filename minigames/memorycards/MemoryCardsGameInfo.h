#pragma once
// The battle's play record: ItemsCount counts the pairs found; the layout name is the map's wish, which the
// battle itself does not read (it chooses by the player's kills).
#include <string>

#include "ho/launch/MiniGameInfo.h"

namespace MiniGames::MemoryCards {

class MemoryCardsGameInfo : public MiniGameInfo {
public:
    std::string LayoutName = "Board-4x5";
    static void Describe(engine::Schema<MemoryCardsGameInfo>& s);
};

}  // namespace MiniGames::MemoryCards
