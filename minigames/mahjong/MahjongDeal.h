#pragma once
// The solvable deal: pictures are given to pairs of tiles in the order a complete play could take them, so the
// board can always be cleared. One attempt is fixed by its seed (the shared Randomizer stream) and by the picture
// order from CreateRandomOrder; a failed attempt is retried with the next seed, at most MaxAttempts in all.
//
// The backtracking search of an attempt is bounded: after StepBudget calls of GeneratePair the attempt counts
// as failed, so that a layout with no (or a very hard to find) solution cannot freeze the game.
#include <utility>
#include <vector>

#include "Layout.h"

class MahjongDeal {
public:
    static constexpr int PictureCount = 42;
    static constexpr int MaxAttempts = 11;
    static constexpr long DefaultStepBudget = 200000;

    // Deals over `layout`'s tiles, which must outlive the deal.
    explicit MahjongDeal(Layout& layout, long stepBudget = DefaultStepBudget);

    // One attempt from `seed`. False ("Unsolvable layout" logged): every tile is back to -1.
    bool GenerateSolvableBoardImages(int seed);
    // The search step: gives tileIDs[depth] to a pair of tiles free at this point of the simulated play.
    bool GeneratePair(const std::vector<int>& tileIDs, int depth);

    // The deal before play: seeds from layout.randomSeed on, each attempt moving it one up; the ids are copied
    // into `startLayout` by index when given, and every tile shows its picture. True on a success.
    bool DealAtStart(Layout* startLayout);
    // The reshuffle's deal over the tiles still on the board: the seed moves up before each attempt.
    bool DealAtReshuffle();

    // The pairs of the last successful attempt in the order the simulated play took them.
    const std::vector<std::pair<Tile*, Tile*>>& Pairs() const { return pairs_; }

    // GeneratePair calls of the last attempt.
    long Steps() const { return steps_; }
    bool BudgetSpent() const { return spent_; }

private:
    Layout& layout_;
    long budget_;
    long steps_ = 0;
    bool spent_ = false;
    std::vector<std::vector<Tile*>> candidates_;
    std::vector<std::pair<Tile*, Tile*>> pairs_;  // one buffer per depth, reused between calls
};
