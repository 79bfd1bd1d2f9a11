#pragma once
// The order in which a scratch card's nine cells reveal their prizes, fixed when the card opens. Every card
// holds the target T and the fillers A and B three times each. A winning card shows T three times among its
// first four cells and ends on the third; a losing one never shows three equal prizes before it ends, after
// three cells when they all differ, else after four. Draws come from the shared Randomizer.
#include <vector>

namespace MiniGames::ScratchCard {

struct ScratchSequence {
    enum Prize { T = 0, A = 1, B = 2 };
    std::vector<Prize> order;  // nine prizes, in the order the player opens cells
    int sequenceEnd = 0;       // opened cells after which the game ends: 3 or 4

    static ScratchSequence Generate(bool isWin);
    // Three or more of one prize among the first four.
    static bool IsWinSeq(const std::vector<Prize>& order);
};

}  // namespace MiniGames::ScratchCard
