// GCC 12 at -O3 takes the dealt vectors' inlined copies for writes past a zero-sized region (a known false
// positive of -Wstringop-overflow, reported inside the standard headers, so it is silenced for the file).
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "minigames/puzzle/Permutations.h"
#include "minigames/puzzle/PuzzleBoard.h"

namespace {

using MiniGames::Puzzle::PuzzleBoard;

// Joins the numbers without a separator, so the text is unambiguous only for single digits; the
// lists compared here hold 1 to 3.
std::string Text(const std::vector<int>& v) {
    std::string s;
    for (int x : v) s += std::to_string(x);
    return s;
}

}  // namespace

TEST(PuzzleBoardTest, AFourByFourDealLeavesNoPieceHomeForEverySeed) {
    std::vector<int> pieces(16);
    // Piece i has its home at index i, so a dealt value equal to its index is a piece left at
    // home.
    std::iota(pieces.begin(), pieces.end(), 0);
    for (int seed = 1; seed <= 300; ++seed) {
        // Seeding before each deal makes a failing seed repeatable. A plain shuffle leaves nothing
        // in place only about 37 times in 100, so 300 seeds would soon expose a deal that does not
        // retry.
        Randomizer::InitState(seed);
        const auto dealt = PuzzleBoard::Deal(pieces);
        auto sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, pieces) << "seed " << seed << ": not a permutation";
        for (std::size_t i = 0; i < pieces.size(); ++i) ASSERT_NE(dealt[i], pieces[i]) << "seed " << seed;
    }
}

TEST(PuzzleBoardTest, AfterAHundredFailedTriesTheLastCopyIsDealt) {
    // Equal pieces can never be deranged: every try fails.
    const std::vector<int> same{7, 7, 7};
    // Replays by hand what Deal has to do: from the same seed, shuffle a fresh copy DealTries
    // times and keep the last one.
    Randomizer::InitState(5);
    std::vector<int> last;
    for (int i = 0; i < PuzzleBoard::DealTries; ++i) {
        last = same;
        Randomizer::RandomizeList(last);
    }
    // Any order of equal pieces looks the same, so the number of tries shows only here: one
    // shuffle more or fewer would leave the generator at another point of its sequence.
    const int next = Randomizer::GetRandValue(0, 1000);
    Randomizer::InitState(5);
    EXPECT_EQ(PuzzleBoard::Deal(same), last);
    EXPECT_EQ(Randomizer::GetRandValue(0, 1000), next) << "exactly a hundred copies were drawn";
    // A single piece has nowhere else to go, so this deal also has to end with the piece at home.
    EXPECT_EQ(PuzzleBoard::Deal(std::vector<int>{4}), std::vector<int>{4});
}

TEST(PuzzleBoardTest, PermutationsGoInLexicographicOrder) {
    Algorithm::Permutation::Permutations p(3);
    // The first order is in place before any Next call, so it is recorded ahead of the loop; five
    // successful calls then add the rest.
    std::vector<std::string> seen{Text(p.List())};
    while (p.Next()) seen.push_back(Text(p.List()));
    EXPECT_EQ(seen, (std::vector<std::string>{"123", "132", "213", "231", "312", "321"}));
    EXPECT_FALSE(p.Next());
    EXPECT_EQ(Text(p.List()), "321") << "the last one stays";
    p.Reset();
    EXPECT_EQ(Text(p.List()), "123");
    Algorithm::Permutation::Permutations one(1);
    EXPECT_FALSE(one.Next());
    EXPECT_FALSE(one.Next());
    EXPECT_EQ(Text(one.List()), "1");
}

TEST(PuzzleBoardTest, RaisedPiecesStackBelowTheLowest) {
    PuzzleBoard board(4, 4);
    EXPECT_EQ(board.GetTopZPosition(0), -1.f);
    EXPECT_EQ(board.GetTopZPosition(1), -2.f);
    EXPECT_EQ(board.GetTopZPosition(2), -3.f);
    // The freed -2 is not filled again: -3 is still in use, so the next raise goes one below it,
    // to -4. Only when nothing is raised does the stack start over at -1.
    board.FreeZPosition(1);
    EXPECT_EQ(board.GetTopZPosition(1), -4.f);
    board.FreeZPosition(0);
    board.FreeZPosition(1);
    board.FreeZPosition(2);
    EXPECT_EQ(board.GetTopZPosition(3), -1.f);
}

TEST(PuzzleBoardTest, PositionsReadBackToTheNearestCellOnTheGrid) {
    // The sprite is centred on the origin, so the first centre is -400 / 2 + 100 / 2 = -150 across
    // and -200 / 2 + 50 / 2 = -75 up.
    const engine::Vector2 tile{100, 50}, sprite{400, 200};  // 4 x 4 cells
    EXPECT_EQ(PuzzleBoard::CellCentre(tile, sprite, 0, 0), (engine::Vector2{-150, -75}));
    EXPECT_EQ(PuzzleBoard::CellCentre(tile, sprite, 3, 3), (engine::Vector2{150, 75}));
    struct Case {
        engine::Vector2 at;
        int x, y;
    };
    // The cell is the distance from the first centre in tiles, rounded and then clamped. At x =
    // 140 that is (140 + 150) / 100 = 2.9, so cell 3; at x = 100 it is 2.5, so cell 2; x = -2000
    // falls far below the grid and becomes 0.
    for (const Case& c : {Case{{-150, -75}, 0, 0}, Case{{140, 70}, 3, 3}, Case{{-2000, 900}, 0, 3},
                          Case{{-100, -50}, 0, 0},   // halfway between cells 0 and 1: to the even one
                          Case{{0, 0}, 2, 2},        // halfway between 1 and 2
                          Case{{100, 50}, 2, 2}}) {  // halfway between 2 and 3
        // Starting outside the grid makes a call that fails to write its results visible.
        int x = -1, y = -1;
        PuzzleBoard::NearestCell(c.at, tile, sprite, 4, 4, x, y);
        EXPECT_EQ(x, c.x) << c.at.x;
        EXPECT_EQ(y, c.y) << c.at.y;
    }
}

TEST(PuzzleBoardTest, CellsOutsideTheGridHoldNothing) {
    PuzzleBoard board(3, 2);
    board.Set(2, 1, 5);
    // Writes beside the grid are dropped without an error, and reads there give NoPiece. An empty
    // cell gives the same answer, so a caller cannot tell the two apart.
    board.Set(3, 0, 9);
    board.Set(-1, 0, 9);
    EXPECT_EQ(board.Get(2, 1), 5);
    EXPECT_EQ(board.Get(3, 0), PuzzleBoard::NoPiece);
    EXPECT_EQ(board.Get(0, 0), PuzzleBoard::NoPiece);
}
