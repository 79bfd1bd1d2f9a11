#pragma once
// The puzzle's play record: ItemsCount counts the pieces put home.
#include "ho/launch/MiniGameInfo.h"

namespace MiniGames::Puzzle {

class PuzzleGameInfo : public MiniGameInfo {
public:
    static void Describe(engine::Schema<PuzzleGameInfo>& s);
};

}  // namespace MiniGames::Puzzle
