/*
 * Runs the flow level generator on boards of bare cells and checks the levels it lays. The
 * generator takes the board by reference and works in its constructor, so a Grid has to exist
 * first and the results are read back from the board's Tubes and cells. ExpectWellFormed holds the
 * rules for a finished level and is shared by the seeded tests. The labyrinth test swaps the
 * generated level for cables laid by hand, and the last test needs no board, as it only lists
 * combinations.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "core/text/Randomizer.h"
#include "minigames/flow/Combinations.h"
#include "minigames/flow/LevelGenerator.h"
#include "support/TestSupport.h"

namespace {

using namespace flowtest;
using MiniGames::Flow::LevelGenerator;

class LevelGeneratorTest : public qmtest::AppTest {};

// The red channel tells the colours apart: n = 5 gives 0, 0.2, 0.4, 0.6 and 0.8. The cast comes
// before the division, because i / n in whole numbers would make them all 0. With n = 0 the list
// is empty and nothing is divided.
std::vector<engine::Color> Colors(int n) {
    std::vector<engine::Color> c;
    for (int i = 0; i < n; ++i) c.push_back({static_cast<float>(i) / n, 0.5f, 0.5f, 1});
    return c;
}

// Compares the distance along the grid, so a diagonal pair (2) and a cell with itself (0) are not
// neighbours.
bool Neighbours(const Cell* a, const Cell* b) { return std::abs(a->x - b->x) + std::abs(a->y - b->y) == 1; }

// Every cell in exactly one solution; paths are simple chains that never touch themselves; jacks at the ends.
void ExpectWellFormed(const Grid& g, const std::string& at) {
    // A cell that no path uses is missing here and reads as 0 in the last loop, so a gap fails
    // just as a shared cell does.
    std::map<const Cell*, int> uses;
    int total = 0;
    for (const auto& t : g.board->Tubes) {
        const auto& p = t->ValidPath();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next level.
        ASSERT_GE(p.size(), 3u) << at;
        EXPECT_EQ(t->Start(), p.front()) << at;
        EXPECT_EQ(t->End(), p.back()) << at;
        total += static_cast<int>(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            ++uses[p[i]];
            if (i + 1 < p.size()) {
                ASSERT_TRUE(Neighbours(p[i], p[i + 1])) << at << " step " << i;
            }
            // Starts two cells on, since consecutive cells must touch. The path (0,0), (0,1),
            // (1,1), (1,0) fails at i = 0, j = 3: its ends are neighbours, so the chain could be
            // cut short.
            for (std::size_t j = i + 2; j < p.size(); ++j)
                ASSERT_FALSE(Neighbours(p[i], p[j])) << at << " cells " << i << " and " << j << " touch";
        }
    }
    // Together with the count of 1 for each cell below, this total rules out path cells that are
    // not on the board.
    EXPECT_EQ(total, g.board->TilesX * g.board->TilesY) << at;
    for (int x = 0; x < g.board->TilesX; ++x)
        for (int y = 0; y < g.board->TilesY; ++y) ASSERT_EQ(uses[g(x, y)], 1) << at << " cell " << x << "," << y;
}

}  // namespace

TEST_F(LevelGeneratorTest, TargetsGrowTheFirstHalfAndShrinkTheSecond) {
    // The targets add up to the cell count, 7+7+5+3+3 = 25 and 12+11+7+3+3 = 36, and none is under
    // the three cells a path needs.
    EXPECT_EQ(LevelGenerator::Targets(25, 5), (std::vector<int>{7, 7, 5, 3, 3}));
    EXPECT_EQ(LevelGenerator::Targets(36, 5), (std::vector<int>{12, 11, 7, 3, 3}));
    EXPECT_EQ(LevelGenerator::Targets(10, 1), (std::vector<int>{10}));
}

TEST_F(LevelGeneratorTest, EveryLevelCoversTheBoardWithSimpleSeparatePaths) {
    struct Size {
        int w, h, tubes;
    };
    for (const Size s : {Size{5, 5, 5}, Size{6, 6, 5}, Size{6, 6, 6}, Size{7, 7, 7}, Size{5, 7, 6}, Size{4, 3, 2}}) {
        for (int seed = 1; seed <= 40; ++seed) {
            const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h) + "/" + std::to_string(s.tubes) +
                                   " seed " + std::to_string(seed);
            // Seeded anew for each level, so the size and seed in a failure's label are enough to
            // repeat that level alone.
            Randomizer::InitState(seed);
            Grid g(s.w, s.h, s.tubes);
            // The two flags are showing the solutions and the tutorial, in that order.
            LevelGenerator gen(*g.board, Colors(s.tubes), false, false);
            ASSERT_TRUE(gen.Covered()) << at;
            ASSERT_EQ(static_cast<int>(g.board->Tubes.size()), s.tubes) << at;
            ExpectWellFormed(g, at);
            // Only the jacks show: no pieces, and only jacks keep an owner.
            for (int x = 0; x < s.w; ++x)
                for (int y = 0; y < s.h; ++y) {
                    const Cell* c = g(x, y);
                    ASSERT_EQ(c->JackShown(), c->tube != nullptr) << at;
                    ASSERT_EQ(c->TubePiece(), "") << at;
                }
        }
    }
}

TEST_F(LevelGeneratorTest, TheTutorialCableIsTheFixedStraightLineAndShownSolutionsCoverAll) {
    for (int seed = 1; seed <= 20; ++seed) {
        Randomizer::InitState(seed);
        Grid g(5, 5, 5);
        LevelGenerator gen(*g.board, Colors(5), true, true);
        ASSERT_TRUE(gen.Covered()) << seed;
        const Tube* first = g.board->Tubes.front().get();
        EXPECT_EQ(g.board->TutorialTube, first);
        EXPECT_EQ(Coords(first->ValidPath()), (std::vector<XY>{{1, 2}, {2, 2}, {3, 2}, {4, 2}})) << seed;
        // A shuffle of five would still leave this colour first about one time in five, so a
        // single seed would prove little.
        EXPECT_EQ(first->Color, Colors(5)[0]) << "the tutorial never shuffles the cables";
        ExpectWellFormed(g, "tutorial seed " + std::to_string(seed));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                ASSERT_NE(g(x, y)->tube, nullptr) << "ShowPathes draws every solution";
                ASSERT_NE(g(x, y)->TubePiece(), "");
            }
    }
}

TEST_F(LevelGeneratorTest, BadInputsPlayTheNearestValidLevelAndASpentBudgetFinishes) {
    struct Case {
        int w, h, tubes, colors;
        bool tutorial;
        int expectTubes;
    };
    // In turn: three colours allow only three cables; a count of 0 becomes 1; nine cells hold
    // three paths of three; the tutorial line reaches x = 4, which a board four wide lacks, so an
    // ordinary level is laid; and an empty colour list does not limit the count.
    for (const Case& c : {Case{5, 5, 5, 3, false, 3}, Case{3, 1, 0, 1, false, 1}, Case{3, 3, 5, 5, false, 3},
                          Case{4, 3, 3, 3, true, 3}, Case{5, 5, 5, 0, false, 5}}) {
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + "/" + std::to_string(c.tubes);
        Randomizer::InitState(3);
        Grid g(c.w, c.h, c.tubes);
        LevelGenerator gen(*g.board, Colors(c.colors), false, c.tutorial);
        EXPECT_EQ(static_cast<int>(g.board->Tubes.size()), c.expectTubes) << at;
        EXPECT_EQ(g.board->TutorialTube, nullptr) << at;
        ExpectWellFormed(g, at);
    }
    Randomizer::InitState(3);
    Grid g(7, 7, 7);
    LevelGenerator::Budget tiny;
    // Twenty steps are too few for 49 cells. The search gives up but the constructor still
    // returns, and the count may pass the limit by the one step that meets it.
    tiny.steps = 20;
    LevelGenerator gen(*g.board, Colors(7), false, false, tiny);
    EXPECT_FALSE(gen.Covered());
    EXPECT_LE(gen.StepsUsed(), 21);
    for (const auto& t : g.board->Tubes) EXPECT_GE(t->Length() + t->ValidPath().size(), 3u);
}

// The labyrinth check over tubes laid by hand on a 4 x 3 board: a cable that winds where a shorter way between
// its jacks lies free is wrong, a straight one is not; every cable keeps its path.
TEST_F(LevelGeneratorTest, AWindingCableWithAShorterFreeWayIsWrongAndEveryCableKeepsItsPath) {
    Grid g(4, 3, 2);
    // Built only for its checks, so no seed is needed. They look at the tubes on the board when
    // called, not at those the constructor laid.
    LevelGenerator gen(*g.board, Colors(2), false, false);
    // The generated level gives way to the hand-laid one.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) g(x, y)->Clear();
    g.board->Tubes.clear();
    EXPECT_FALSE(gen.FindLabyrinthineWrongTubes()) << "no tubes";

    // Straight along the top row: nothing shorter exists.
    Tube* straight = g.AddTube({0, 0}, {3, 0});
    Grid::Drag(straight, g.Cells({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    straight->SaveValidPath();
    EXPECT_FALSE(gen.FindLabyrinthineWrongTubes());
    EXPECT_TRUE(gen.WrongTubes().empty());

    // From (0,1) down and round to (1,1): three cells where two would do.
    Tube* winding = g.AddTube({0, 1}, {1, 1});
    // The jacks are neighbours, so a single step would join them where this loop takes three.
    const std::vector<XY> loop{{0, 1}, {0, 2}, {1, 2}, {1, 1}};
    Grid::Drag(winding, g.Cells(loop));
    winding->SaveValidPath();
    EXPECT_TRUE(gen.FindLabyrinthineWrongTubes());
    EXPECT_EQ(gen.WrongTubes(), (std::set<Tube*>{winding}));
    // Asking must leave the board as it was: both paths keep their cells in order, and the loop's
    // cells still name their cable.
    EXPECT_EQ(Coords(winding->Path()), loop) << "restored";
    EXPECT_EQ(Coords(straight->Path()), (std::vector<XY>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    for (XY c : loop) EXPECT_EQ(g(c)->GetTube(), winding);

    // The random pick adds the other tube, and nothing once both are wrong.
    gen.AddRandomWrangTube();
    // Only the straight cable is left to pick, so the outcome is certain without a seed.
    EXPECT_EQ(gen.WrongTubes().size(), 2u);
    gen.AddRandomWrangTube();
    EXPECT_EQ(gen.WrongTubes().size(), 2u);
}

TEST(CombinationsTest, AllCombinationsVisitSmallerSetsFirst) {
    Algorithm::Combinations::AllCombinations all(3);
    // A new object already stands on its first combination, so List is read before the first Next;
    // three items give 2^3 - 1 = 7 sets.
    std::vector<std::vector<int>> seen{all.List()};
    while (all.Next()) seen.push_back(all.List());
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1}, {2}, {3}, {1, 2}, {1, 3}, {2, 3}, {1, 2, 3}}));
    EXPECT_FALSE(all.Next());
    Algorithm::Combinations::Combinations two(4, 2);
    // Starts at 1 for the combination the object begins on; five successful Next calls then make
    // the 6 pairs out of 4.
    int count = 1;
    while (two.Next()) ++count;
    EXPECT_EQ(count, 6);
    EXPECT_EQ(two.List(), (std::vector<int>{3, 4})) << "the last one stays";
}
