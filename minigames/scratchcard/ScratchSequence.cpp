/*
 * Shuffles prizes until the first four fit the wanted result, then derives from that order the
 * number of cells that ends the game.
 */
#include "ScratchSequence.h"

#include <algorithm>
#include <array>

#include "core/text/Randomizer.h"

namespace MiniGames::ScratchCard {

bool ScratchSequence::IsWinSeq(const std::vector<Prize>& order) {
    std::array<int, 3> seen{};
    for (std::size_t i = 0; i < order.size() && i < 4; ++i)
        if (++seen[static_cast<std::size_t>(order[i])] >= 3) return true;
    return false;
}

ScratchSequence ScratchSequence::Generate(bool isWin) {
    ScratchSequence s;
    if (isWin) {
        s.order = {T, T, T, A};
        Randomizer::RandomizeList(s.order);
        // One A is already spent in the first four, so two A and three B remain.
        std::vector<Prize> rest{A, A, B, B, B};
        Randomizer::RandomizeList(rest);
        s.order.insert(s.order.end(), rest.begin(), rest.end());
        int ts = 0;
        // T T T A ends at 3, T A T T at 4.
        for (int i = 0; i < 4; ++i)
            if (s.order[static_cast<std::size_t>(i)] == T && ++ts == 3) s.sequenceEnd = i + 1;
        return s;
    }
    s.order = {T, T, T, A, A, A, B, B, B};
    bool settled = false;
    for (int attempt = 0; attempt < 1000 && !settled; ++attempt) {
        Randomizer::RandomizeList(s.order);
        settled = !IsWinSeq(s.order);
    }
    // Reached only if 1000 shuffles failed; its first four, T B T A, hold no three alike.
    if (!settled) s.order = {T, B, T, A, A, A, B, B, T};
    const bool firstThreeDiffer = s.order[0] != s.order[1] && s.order[1] != s.order[2] && s.order[0] != s.order[2];
    s.sequenceEnd = firstThreeDiffer ? 3 : 4;
    return s;
}

}  // namespace MiniGames::ScratchCard
