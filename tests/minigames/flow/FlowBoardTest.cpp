/*
 * Exercises the board rules of the flow game on small hand-made grids, without the game around
 * them. A test places tubes by their two jacks and draws with Grid::Drag, which does not release:
 * FinishPath is a separate call, and cuts or completions become final there. Checks read the
 * tube's path and state, and each cell's owner and piece names. Coordinates are x, then y, with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "ho/HOSounds.h"
#include "minigames/flow/Tube.h"
#include "support/TestSupport.h"

namespace {

using namespace flowtest;
using BoardTubeState = MiniGames::Flow::Tube::StateType;

class FlowBoardTest : public qmtest::AppTest {};

// Accepts cells that no tube owns, which on a grid without tubes is every cell.
const auto Free = [](const Cell* c) { return c->tube == nullptr; };

}  // namespace

// Several shortest routes join the two corners. Trying right first settles on the one that runs
// along the bottom and then up.
TEST_F(FlowBoardTest, GetPathSearchesRightLeftUpDownAndIncludesBothEnds) {
    Grid g(3, 3);
    std::vector<Cell*> path;
    ASSERT_TRUE(g.board->pathFinder.GetPath(path, g(0, 0), g(2, 2), Free));
    EXPECT_EQ(Coords(path), (std::vector<XY>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));

    // The condition holds for the end cell too; a start equal to the end is never found.
    EXPECT_FALSE(g.board->pathFinder.GetPath(path, g(0, 0), g(2, 2), [&](const Cell* c) { return c != g(2, 2); }));
    // The vector still held the five cells of the first search, so a failed search must empty it.
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(g.board->pathFinder.GetPath(path, g(1, 1), g(1, 1), Free));

    // Around a wall; the stamps of earlier searches do not block later ones.
    const auto wall = [&](const Cell* c) { return !(c->x == 1 && c->y < 2); };
    // The wall closes (1,0) and (1,1), so the route has to pass through (1,2) and takes seven
    // cells instead of three.
    ASSERT_TRUE(g.board->pathFinder.GetPath(path, g(0, 0), g(2, 0), wall));
    EXPECT_EQ(Coords(path), (std::vector<XY>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));
    // With the whole middle column closed no route is left.
    EXPECT_FALSE(g.board->pathFinder.GetPath(path, g(0, 0), g(2, 0), [](const Cell* c) { return c->x != 1; }));
}

// Completion is decided at release, and drawing on beyond the far jack takes it back.
TEST_F(FlowBoardTest, DrawingJackToJackCompletesAndDraggingOnTakesTheJackOff) {
    Grid g(5, 3);
    Tube* t = g.AddTube({0, 0}, {4, 0});
    Grid::Drag(t, g.Cells({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    t->FinishPath();
    EXPECT_EQ(t->Length(), 5);
    EXPECT_EQ(t->State, BoardTubeState::Completed);
    // An end cell is named after the side of its one neighbour: the first cell continues to the
    // right, the last one joins from the left.
    EXPECT_EQ(g(0, 0)->TubePiece(), "CenterRight");
    EXPECT_EQ(g(2, 0)->TubePiece(), "Horisontal");
    EXPECT_EQ(g(4, 0)->TubePiece(), "CenterLeft");
    EXPECT_EQ(g(4, 0)->WirePiece(), "CenterLeftSpiral") << "a jack in its path shows the spiral";
    EXPECT_EQ(g(2, 0)->GlowPiece(), "HorisontalGlow");

    // On past the jack: it leaves the path, keeps its owner, and the gap is filled around it.
    t->AddCellToPath(g(4, 1));
    // The jack at (4,0) drops out, which leaves (3,0) as the last cell. That does not touch (4,1),
    // so (3,1) is filled in between.
    EXPECT_EQ(Coords(t->Path()), (std::vector<XY>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {4, 1}}));
    EXPECT_EQ(g(4, 0)->tube, t);
    EXPECT_EQ(g(4, 0)->TubePiece(), "");
    // The cell now joins its neighbours to the left and above, so its former straight piece
    // becomes a corner.
    EXPECT_EQ(g(3, 0)->TubePiece(), "UpLeft");
    t->FinishPath();
    EXPECT_EQ(t->State, BoardTubeState::Path) << "drawing on took the completion back";
    t->StartPath(g(0, 0));
    EXPECT_EQ(t->State, BoardTubeState::Init) << "redrawing starts over";
}

TEST_F(FlowBoardTest, PiecesFollowTheNeighboursOfEachCell) {
    // The cells drawn before and after the centre (1,1), and the piece the centre should then
    // show.
    struct Case {
        XY prev, next;
        const char* piece;
    };
    // Covers the four corners and both straights. For example, entering from (0,1) on the left and
    // leaving to (1,2) above gives UpLeft.
    for (const Case& c :
         {Case{{0, 1}, {1, 2}, "UpLeft"}, Case{{2, 1}, {1, 2}, "UpRight"}, Case{{0, 1}, {1, 0}, "DownLeft"},
          Case{{2, 1}, {1, 0}, "DownRight"}, Case{{1, 0}, {1, 2}, "Vertical"}, Case{{0, 1}, {2, 1}, "Horisontal"}}) {
        // A new grid for each case keeps earlier drawings out. The jacks sit in two corners that
        // none of the drags touch.
        Grid g(3, 3);
        Tube* t = g.AddTube({0, 0}, {2, 2});
        Grid::Drag(t, g.Cells({c.prev, {1, 1}, c.next}));
        EXPECT_EQ(g(1, 1)->TubePiece(), c.piece) << c.piece;
        EXPECT_EQ(g(1, 1)->WirePiece(), std::string(c.piece) + "Lock") << "the lock variant waits for the hint";
    }
    Grid g(3, 3);
    Tube* t = g.AddTube({1, 0}, {1, 2});
    // With two cells each is an end and points at the other, up from (1,0) and down from (1,1).
    Grid::Drag(t, g.Cells({{1, 0}, {1, 1}}));
    EXPECT_EQ(g(1, 0)->TubePiece(), "CenterUp");
    EXPECT_EQ(g(1, 1)->TubePiece(), "CenterDown");
    t->StartPath(g(1, 0));
    EXPECT_EQ(g(1, 0)->TubePiece(), "") << "a single cell shows no piece";
}

TEST_F(FlowBoardTest, JacksOfOtherTubesAreNeverCrossedAndTwoCellsNeverComplete) {
    Grid g(5, 3);
    Tube* a = g.AddTube({0, 0}, {4, 0});
    // Puts a jack of the second tube in the first tube's straight way.
    Tube* b = g.AddTube({2, 0}, {2, 2});
    Grid::Drag(a, g.Cells({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(Coords(a->Path()), (std::vector<XY>{{0, 0}, {1, 0}}));
    EXPECT_EQ(g(2, 0)->tube, b);
    a->AddCellToPath(g(2, 1));  // on from the last added cell, around the jack
    // The path had stopped at (1,0), so reaching (2,1) fills in (1,1) and leaves the jack at (2,0)
    // alone.
    EXPECT_EQ(Coords(a->Path()), (std::vector<XY>{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));

    Grid h(3, 1);
    // The jacks are neighbours, so the drag joins both of them and still makes a path of only two
    // cells.
    Tube* t = h.AddTube({0, 0}, {1, 0});
    Grid::Drag(t, h.Cells({{0, 0}, {1, 0}}));
    t->FinishPath();
    EXPECT_EQ(t->State, BoardTubeState::Path);
}

TEST_F(FlowBoardTest, AFastDragFillsTheShortestCrossableGapOrAddsNothing) {
    Grid g(5, 1);
    Tube* a = g.AddTube({0, 0}, {4, 0});
    // Skips x = 1, as a fast finger would, and the board fills it in.
    Grid::Drag(a, g.Cells({{0, 0}, {2, 0}}));
    EXPECT_EQ(Coords(a->Path()), (std::vector<XY>{{0, 0}, {1, 0}, {2, 0}}));

    Grid h(5, 1);
    Tube* c = h.AddTube({0, 0}, {4, 0});
    // On a board one row high these two jacks leave no way round, so the jump to x = 4 adds
    // nothing, not even the free cell at x = 1.
    h.AddTube({2, 0}, {3, 0});
    Grid::Drag(c, h.Cells({{0, 0}, {4, 0}}));
    EXPECT_EQ(Coords(c->Path()), (std::vector<XY>{{0, 0}})) << "another tube's jacks wall the gap";
}

// While the cutting drag is held, the cut tube is in GiveWay and can still get its path back.
// Release makes the cut final.
TEST_F(FlowBoardTest, CuttingGivesWayUntilReleaseAndKeepsTheJackSide) {
    std::vector<std::string> sounds;
    // The listener captures a local vector by reference, so it has to be removed before the test
    // returns.
    const auto listen = HOSounds::OnPlayed.Add([&](const std::string& s) { sounds.push_back(s); });
    const std::vector<XY> row{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};

    {  // Off the cut again before release: B is whole and complete again.
        Grid g(5, 3);
        Tube* b = g.AddTube({0, 1}, {4, 1});
        Tube* a = g.AddTube({2, 0}, {2, 2});
        Grid::Drag(b, g.Cells(row));
        b->FinishPath();
        // Stops on the other tube's middle cell without a release, which keeps the cut open.
        Grid::Drag(a, g.Cells({{2, 0}, {2, 1}}));
        EXPECT_EQ(b->State, BoardTubeState::GiveWay);
        EXPECT_EQ(g(2, 1)->tube, a);
        EXPECT_EQ(g(3, 1)->tube, nullptr) << "the part past the cut is released";
        EXPECT_EQ(g(4, 1)->tube, b) << "a jack keeps its owner";
        EXPECT_EQ(g(1, 1)->TubePiece(), "CenterLeft") << "the kept part ends in an end piece";
        EXPECT_EQ(sounds, std::vector<std::string>{"wrong"});
        // Stepping back to the jack takes (2,1) out of the cutting path, and the cut tube regains
        // its cells without being redrawn.
        a->AddCellToPath(g(2, 0));
        EXPECT_EQ(b->State, BoardTubeState::Completed);
        EXPECT_EQ(Coords(b->Path()), row);
        EXPECT_EQ(g(3, 1)->tube, b);
    }
    {  // Released over it: the cut is final.
        Grid g(5, 3);
        Tube* b = g.AddTube({0, 1}, {4, 1});
        Tube* a = g.AddTube({2, 0}, {2, 2});
        Grid::Drag(b, g.Cells(row));
        b->FinishPath();
        Grid::Drag(a, g.Cells({{2, 0}, {2, 1}}));
        // The same drag as before, but released on the cut.
        a->FinishPath();
        EXPECT_EQ(b->State, BoardTubeState::Path);
        EXPECT_EQ(Coords(b->Path()), (std::vector<XY>{{0, 1}, {1, 1}}));
        a->AddCellToPath(g(2, 0));
        a->FinishPath();
        EXPECT_EQ(Coords(b->Path()), (std::vector<XY>{{0, 1}, {1, 1}})) << "nothing comes back after release";
    }
    {  // A cut in the first half of a path that ends at its jack keeps the jack's side.
        Grid g(5, 3);
        Tube* b = g.AddTube({0, 1}, {4, 1});
        Tube* a = g.AddTube({2, 0}, {2, 2});
        // Starts beside the left jack, so the path holds the right jack alone and cannot complete.
        Grid::Drag(b, g.Cells({{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
        b->FinishPath();
        ASSERT_EQ(b->State, BoardTubeState::Path);
        Grid::Drag(a, g.Cells({{2, 0}, {2, 1}}));
        a->FinishPath();
        // The cut falls on the second of four cells. The side with the jack is kept, and the path
        // now runs from that jack outwards.
        EXPECT_EQ(Coords(b->Path()), (std::vector<XY>{{4, 1}, {3, 1}}));
        EXPECT_EQ(g(1, 1)->tube, nullptr);
    }
    HOSounds::OnPlayed.Remove(listen);
}

// A hinted tube gives way neither to another tube nor to its own redrawing.
TEST_F(FlowBoardTest, AHintedTubeIsLockedAndBlocksOthers) {
    Grid g(5, 3);
    Tube* b = g.AddTube({0, 1}, {4, 1});
    Tube* a = g.AddTube({2, 0}, {2, 2});
    Grid::Drag(b, g.Cells({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // Stores the drawn path as the solution, so that ShowValidPath can lay it again after
    // StartPath has reset the drawing.
    b->SaveValidPath();
    b->StartPath(g(0, 1));
    b->ShowValidPath(true);
    EXPECT_EQ(b->State, BoardTubeState::Completed);
    EXPECT_TRUE(b->IsHinted);
    EXPECT_EQ(g(2, 1)->WirePiece(), "HorisontalLock");

    Grid::Drag(a, g.Cells({{2, 0}, {2, 1}}));
    EXPECT_EQ(Coords(a->Path()), (std::vector<XY>{{2, 0}}));
    // The refused step is counted on the cell that blocked it, and the cell keeps its owner.
    EXPECT_EQ(g(2, 1)->blockPlays, 1);
    EXPECT_EQ(g(2, 1)->tube, b);
    // Tries a new start, an extension and a clear through one of the cells. None of them may
    // change the five-cell path.
    b->StartPath(g(4, 1));
    b->AddCellToPath(g(4, 2));
    g(2, 1)->ClearPath();
    EXPECT_EQ(b->Length(), 5) << "a hinted tube cannot be redrawn or cleared";
    EXPECT_EQ(g(2, 1)->TubePiece(), "Horisontal");
}

TEST_F(FlowBoardTest, LayingASolutionCutsWhatLiesOnItAtOnce) {
    Grid g(5, 3);
    Tube* b = g.AddTube({0, 1}, {4, 1});
    Tube* a = g.AddTube({2, 0}, {2, 2});
    Grid::Drag(a, g.Cells({{2, 0}, {2, 1}, {2, 2}}));
    // Saved and then cleared, so that the other tube can be drawn across the column first.
    a->SaveValidPath();
    a->ClearPath();
    Grid::Drag(b, g.Cells({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    b->FinishPath();
    a->ShowValidPath(true);
    // Laying a solution involves no drag that could be taken back, so the cut tube skips GiveWay
    // and goes straight to its shortened path.
    EXPECT_EQ(b->State, BoardTubeState::Path);
    EXPECT_EQ(Coords(b->Path()), (std::vector<XY>{{0, 1}, {1, 1}}));
    EXPECT_EQ(g(3, 1)->tube, nullptr);
}
