/*
 * Checks the order in which a card deals its nine prizes, over hundreds of seeds, because Generate
 * draws at random. A won or lost card is settled by its first four places: sequenceEnd tells after
 * how many cells the result is known, and IsWinSeq reads the same four places back. The rest of
 * the order fills the card up to three of each prize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/text/Randomizer.h"
#include "minigames/scratchcard/ScratchSequence.h"

namespace {

using MiniGames::ScratchCard::ScratchSequence;
using Prize = ScratchSequence::Prize;

// Tallies the first places of an order, indexed by prize: T is at 0, then A and B. A count beyond
// the order's length is cut to it.
std::array<int, 3> Counts(const std::vector<Prize>& order, std::size_t first) {
    std::array<int, 3> c{};
    for (std::size_t i = 0; i < first && i < order.size(); ++i) ++c[order[i]];
    return c;
}

}  // namespace

TEST(ScratchSequenceTest, EveryCardHoldsEachPrizeThreeTimes) {
    for (int seed = 1; seed <= 200; ++seed)
        for (bool win : {true, false}) {
            // Seeding before each draw makes a failing seed repeatable by itself.
            Randomizer::InitState(seed);
            const auto s = ScratchSequence::Generate(win);
            ASSERT_EQ(s.order.size(), 9u) << "seed " << seed;
            EXPECT_EQ(Counts(s.order, 9), (std::array<int, 3>{3, 3, 3})) << "seed " << seed << " win " << win;
        }
}

TEST(ScratchSequenceTest, AWinShowsTheTripleInItsFirstFourAndEndsOnTheThirdTarget) {
    for (int seed = 1; seed <= 300; ++seed) {
        Randomizer::InitState(seed);
        const auto s = ScratchSequence::Generate(true);
        // Three T and one A. With T T T A the game ends at 3; with the A among the first three, as
        // in T A T T, it ends at 4.
        EXPECT_EQ(Counts(s.order, 4), (std::array<int, 3>{3, 1, 0})) << "seed " << seed;
        ASSERT_TRUE(s.sequenceEnd == 3 || s.sequenceEnd == 4) << "seed " << seed;
        EXPECT_EQ(s.order[s.sequenceEnd - 1], ScratchSequence::T) << "seed " << seed;
        EXPECT_EQ(Counts(s.order, static_cast<std::size_t>(s.sequenceEnd))[0], 3) << "seed " << seed;
        // What remains of three each after T T T A: two A and three B.
        EXPECT_EQ(Counts(std::vector<Prize>(s.order.begin() + 4, s.order.end()), 5), (std::array<int, 3>{0, 2, 3}))
            << "seed " << seed;
    }
}

TEST(ScratchSequenceTest, ALossNeverShowsATripleBeforeItEnds) {
    // Without these flags the test would also pass if one of the two endings never came up.
    bool sawThree = false, sawFour = false;
    for (int seed = 1; seed <= 300; ++seed) {
        Randomizer::InitState(seed);
        const auto s = ScratchSequence::Generate(false);
        EXPECT_FALSE(ScratchSequence::IsWinSeq(s.order)) << "seed " << seed;
        // After three different prizes, such as T A B, a fourth cannot complete a triple, so the
        // loss is known at 3. After T T A it could, so the fourth cell has to be opened.
        const bool differ = s.order[0] != s.order[1] && s.order[1] != s.order[2] && s.order[0] != s.order[2];
        EXPECT_EQ(s.sequenceEnd, differ ? 3 : 4) << "seed " << seed;
        const auto shown = Counts(s.order, static_cast<std::size_t>(s.sequenceEnd));
        EXPECT_LT(*std::max_element(shown.begin(), shown.end()), 3) << "seed " << seed;
        (s.sequenceEnd == 3 ? sawThree : sawFour) = true;
    }
    EXPECT_TRUE(sawThree && sawFour) << "both endings occur over the seeds";
}

TEST(ScratchSequenceTest, IsWinSeqLooksAtTheFirstFourOnly) {
    using P = std::vector<Prize>;
    // The second row wins with a triple of B, so the prize need not be T. In the third, the last T
    // stands in fifth place and comes too late. The fourth is shorter than four places and is no
    // win.
    const struct {
        P order;
        bool win;
    } cases[] = {
        {{Prize::T, Prize::A, Prize::T, Prize::T, Prize::B}, true},
        {{Prize::B, Prize::B, Prize::B, Prize::A}, true},
        {{Prize::T, Prize::A, Prize::T, Prize::B, Prize::T}, false},
        {{Prize::T, Prize::A}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ScratchSequence::IsWinSeq(c.order), c.win);
}
