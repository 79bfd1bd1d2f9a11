#pragma once
// Covers the whole flow board with tubes: each grows as a random walk that goes straight and turns now and
// then, never touching itself; passes redistribute lengths until no cell is free, failed attempts tear down
// the tubes around free cells. The first and last cell of each walk become its jacks and the walk its stored
// solution. Draws come from the Randomizer, so a seed repeats a level. The search is bounded by attempts,
// steps and time: at the end of the budget it finishes with what it has.
#include <set>
#include <vector>

#include "Board.h"
#include "platform/base/Math.h"

namespace MiniGames::Flow {

// How much work one generation may take; past it the level is finished with what it has.
struct LevelBudget {
    long steps = 2'000'000;  // cell steps (a 7 x 7 level takes a few thousand)
    double seconds = 0.25;
    int attempts = 1000000;
};

class LevelGenerator {
public:
    static constexpr float turnProbability = 0.1f;
    static constexpr int MaxTryNewTubesCount = 1000000;
    static constexpr int PassesPerAttempt = 30;
    static constexpr int MaxRetries = 100;
    static constexpr int DX[8] = {0, 1, 0, -1, 1, -1, -1, 1};
    static constexpr int DY[8] = {-1, 0, 1, 0, 1, -1, 1, -1};

    using Budget = LevelBudget;

    // Generates at once.
    LevelGenerator(Board& board, std::vector<engine::Color> colors, bool showPathes, bool isTutorial,
                   Budget budget = {});

    void Generate();

    // What the last generation did, for the logs, tests and benchmarks.
    long StepsUsed() const { return stepsUsed; }
    int AttemptsUsed() const { return attemptsUsed; }
    bool Covered() const { return covered; }

    // The targets of the lengths before any walking, for tilesX x tilesY cells and tubesCount tubes.
    static std::vector<int> Targets(int cells, int tubesCount);

    void ShareTubeLength(int startTubeIndex, int& freeCells, Tube* tube);
    bool FindFreeCell(int& x, int& y);
    bool IsTubeCrossSelf(const Tube& tube, int prevX, int prevY, int nx, int ny) const;
    void AddInversePath(Tube& tube);
    void FindFreeCellsWrongTubes();
    void DestroyWrongTubes();
    // Checks of a laid level that the generation does not run. The labyrinth check: the first set of tubes
    // (smaller sets first) that can all be laid again between their own ends through free cells, at least
    // one of them shorter than it is, joins the wrong tubes; every tube keeps its path. True when any tube is
    // wrong.
    bool FindLabyrinthineWrongTubes();
    // One more tube, drawn at random (up to 100 draws), among the wrong ones.
    void AddRandomWrangTube();
    const std::set<Tube*>& WrongTubes() const { return wrongTubes; }

private:
    enum class Grown { Done, NoPlace, OutOfBudget };
    Grown GrowTube(int index);
    bool Owns(const Tube& tube, int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < tilesX && y < tilesY; }
    bool Spent();
    void ValidateInputs();
    void LayTutorialTube();
    void Finish();

    Board& board;
    std::vector<engine::Color> colors;
    bool showPathes = false;
    bool isTutorial = false;
    Budget budget;
    int tilesX = 0, tilesY = 0, tubesCount = 0;
    std::set<Tube*> wrongTubes;

    int cursorX = 0, cursorY = 0, d = 0, skip = 0, freeCells = 0, retry = 0;
    bool firstWalk = true;
    long stepsUsed = 0;
    int attemptsUsed = 0;
    bool covered = false;
    double startTime = 0;
};

}  // namespace MiniGames::Flow
