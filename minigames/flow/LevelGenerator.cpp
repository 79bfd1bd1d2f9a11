/*
 * Fills the board with cables by random walks with repair. Targets shares the cells out as
 * lengths, GrowTube walks each cable to its length, and what a stuck cable cannot use is handed on
 * by ShareTubeLength. An attempt that leaves gaps clears the cables beside them and the next one
 * grows those again, until the board is covered or the budget is spent. Finish then makes the
 * jacks and stores the solutions. During the attempts the target lengths plus freeCells add up to
 * the number of cells, so zero freeCells after a full pass means full cover.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "Cell.h"
#include "Combinations.h"
#include "core/text/Randomizer.h"
#include "platform/base/Log.h"

namespace MiniGames::Flow {

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

LevelGenerator::LevelGenerator(Board& board, std::vector<engine::Color> colors, bool showPathes, bool isTutorial,
                               Budget budget)
    : board(board), colors(std::move(colors)), showPathes(showPathes), isTutorial(isTutorial), budget(budget) {
    Generate();
}

// Splits the cells evenly, then moves length from the back of the list to the front, so the sum
// stays the same. For 25 cells and 5 cables, five 5s become 7, 7, 5, 3, 3. As the amount moved is
// at most avg - 3, no target drops below 3 while avg is at least 3.
std::vector<int> LevelGenerator::Targets(int cells, int tubesCount) {
    if (tubesCount < 1) return {};
    const int avg = cells / tubesCount, rem = cells - tubesCount * avg;
    std::vector<int> targets(static_cast<std::size_t>(tubesCount), avg);
    for (int i = 0; i < rem; ++i) ++targets[i];
    if (tubesCount >= 2) {
        for (int k = 0; k < tubesCount / 2; ++k) {
            const double t = (static_cast<double>(k) / tubesCount) * 0.5;
            // Nearest, a half to the even neighbour (the default rounding mode).
            const int e = static_cast<int>(std::nearbyint((avg - 3) * (1.0 - t)));
            targets[k] += e;
            targets[tubesCount - 1 - k] -= e;
        }
    }
    return targets;
}

void LevelGenerator::ValidateInputs() {
    tilesX = board.TilesX;
    tilesY = board.TilesY;
    tubesCount = board.TubesCount;
    const int cells = tilesX * tilesY;
    // A cable needs three cells to be completable (two jacks and one between).
    const int most = cells / 3;
    if (tubesCount < 1 || tubesCount > most) {
        // On 5 x 5 cells 8 cables fit, so 10 become 8 and 0 becomes 1. With fewer than three cells
        // the result is 0 and Generate stops early.
        const int fixed = std::clamp(tubesCount, std::min(1, most), most);
        engine::Debug::LogError("Flow level: " + std::to_string(tubesCount) + " cables on " + std::to_string(tilesX) +
                                "x" + std::to_string(tilesY) + " cells; playing " + std::to_string(fixed));
        tubesCount = fixed;
    }
    if (static_cast<int>(colors.size()) < tubesCount) {
        engine::Debug::LogError("Flow level: " + std::to_string(colors.size()) + " colours for " +
                                std::to_string(tubesCount) + " cables");
        if (colors.empty()) {
            // Greys, so a scene without colours still plays.
            for (int i = 0; i < tubesCount; ++i) {
                const float v = 0.3f + 0.6f * static_cast<float>(i) / static_cast<float>(std::max(1, tubesCount));
                colors.push_back({v, v, v, 1.f});
            }
        } else {
            // Each cable takes its own entry of the list, so 5 cables with 3 colours play as 3.
            tubesCount = static_cast<int>(colors.size());
        }
    }
    // LayTutorialTube uses columns 1 to 4 of row 2 and gives the length difference to a second
    // cable.
    if (isTutorial && (tilesX < 5 || tilesY < 3 || tubesCount < 2)) {
        engine::Debug::LogError("Flow level: the tutorial cable needs at least 5 x 3 cells and two cables");
        isTutorial = false;
    }
}

bool LevelGenerator::Spent() {
    if (stepsUsed > budget.steps) return true;
    // The clock is read now and then only.
    return (stepsUsed & 1023) == 0 && Now() - startTime > budget.seconds;
}

bool LevelGenerator::Owns(const Tube& tube, int x, int y) const {
    return Inside(x, y) && board.Cells[x][y] && board.Cells[x][y]->tube == &tube;
}

void LevelGenerator::Generate() {
    engine::Debug::Log("=== Generate Level ===");
    board.Clear();
    wrongTubes.clear();
    ValidateInputs();
    stepsUsed = 0;
    attemptsUsed = 0;
    covered = false;
    startTime = Now();
    if (tubesCount < 1) return;

    const auto targets = Targets(tilesX * tilesY, tubesCount);
    for (int i = 0; i < tubesCount; ++i)
        board.Tubes.push_back(std::make_shared<Tube>(&board, colors[i], targets[i], showPathes));

    cursorX = 0;
    cursorY = tilesY - 1;
    d = 0;
    // The first walk passes over this many cells before it lays one, so that it need not start in
    // the corner.
    skip = Randomizer::GetRandValue(0, 2 * (tilesX + tilesY));
    freeCells = 0;
    firstWalk = true;

    bool noPlace = false, outOfBudget = false;
    for (int attempt = 0; attempt < budget.attempts && !covered && !outOfBudget; ++attempt) {
        attemptsUsed = attempt + 1;
        noPlace = false;
        for (int pass = 0; pass < PassesPerAttempt; ++pass) {
            if (pass >= 1) {
                // The tutorial relies on its cable and the one taking its spare length being at
                // indices 0 and 1, so their order must stay.
                if (!isTutorial) Randomizer::RandomizeList(board.Tubes);
                ShareTubeLength(0, freeCells, nullptr);
            }
            retry = 0;
            int first = 0;
            if (isTutorial) {
                LayTutorialTube();
                first = 1;
            }
            for (int i = first; i < static_cast<int>(board.Tubes.size()); ++i) {
                const Grown g = GrowTube(i);
                if (g == Grown::NoPlace) noPlace = true;
                if (g == Grown::OutOfBudget) outOfBudget = true;
                if (g != Grown::Done) break;
            }
            if (noPlace || outOfBudget) break;
            if (freeCells == 0) {
                covered = true;
                break;
            }
        }
        if (covered || outOfBudget) break;
        // Cables beside a gap are emptied to open larger free areas for the next attempt; the
        // others stay. A spent budget leaves the loop before this, so what was laid is kept.
        FindFreeCellsWrongTubes();
        DestroyWrongTubes();
    }
    if (!covered) {
        if (outOfBudget)
            engine::Debug::LogWarning("Flow level: the work budget ran out after " + std::to_string(attemptsUsed) +
                                      " attempts");
        if (noPlace) engine::Debug::LogWarning("Can't place tube");
        engine::Debug::LogWarning("Labyrinthine Wrong Tubes Found");
    }
    Finish();
}

void LevelGenerator::LayTutorialTube() {
    Tube& t = *board.Tubes[0];
    const int before = t.TargetLength;
    t.TargetLength = 4;
    // This runs before other cables grow in a pass, so the four cells are either free or this
    // cable's own, which Clear gives back.
    t.Clear();
    for (int x = 1; x <= 4; ++x) t.AddCellToPath(board.Cells[x][2]);
    // Keeps the sum of the targets unchanged: a cable planned at 7 passes 3 on.
    board.Tubes[1]->TargetLength += before - 4;
    board.TutorialTube = &t;
}

// Lays one cell per round at the tail until the target is reached. When the tail is stuck, the
// head is extended instead; a cable still short after that keeps its length if it has three cells,
// or is cleared and started elsewhere. The cursor and d carry over between cables.
LevelGenerator::Grown LevelGenerator::GrowTube(int index) {
    Tube& tube = *board.Tubes[index];
    for (;;) {
        ++stepsUsed;
        if (Spent()) return Grown::OutOfBudget;
        int px = cursorX, py = cursorY;
        // While the first walk has laid nothing, it just moves on from the cursor without laying a
        // start cell.
        if (!(firstWalk && tube.Length() == 0)) {
            if (tube.Length() >= tube.TargetLength) return Grown::Done;
            if (tube.Length() > 0) {
                const Cell* last = tube.Path().back();
                cursorX = px = last->x;
                cursorY = py = last->y;
                d = tube.LastDirect;
            } else {
                if (!FindFreeCell(cursorX, cursorY)) return Grown::NoPlace;
                tube.AddCellToPath(board.Cells[cursorX][cursorY]);
                px = cursorX;
                py = cursorY;
            }
        }
        bool accepted = false;
        int nx = 0, ny = 0;
        for (int tries = 0; tries < 4; ++tries) {
            nx = px + DX[d];
            ny = py + DY[d];
            if (Inside(nx, ny) && !board.Cells[nx][ny]->tube && !IsTubeCrossSelf(tube, px, py, nx, ny)) {
                accepted = true;
                break;
            }
            d = (d + 1) % 4;
            // The turn is stored on the cable because the next round reads d back from it.
            tube.LastDirect = d;
        }
        if (accepted) {
            cursorX = nx;
            cursorY = ny;
            if (skip > 0) {
                --skip;
                continue;
            }
            tube.AddCellToPath(board.Cells[nx][ny]);
            tube.LastDirect = d;
            firstWalk = false;
            bool done = false;
            if (tube.Length() >= tube.TargetLength) {
                FindFreeCell(cursorX, cursorY);
                retry = 0;
                done = true;
            }
            if (Randomizer::GetRandValue(0.f, 1.f) <= turnProbability) {
                d = (d + 1) % 4;
                tube.LastDirect = d;
            }
            if (done) return Grown::Done;
            continue;
        }
        firstWalk = false;
        if (tube.Length() >= 2) AddInversePath(tube);
        if (tube.Length() >= tube.TargetLength) {
            FindFreeCell(cursorX, cursorY);
            retry = 0;
            return Grown::Done;
        }
        if (tube.Length() >= 3) {
            FindFreeCell(cursorX, cursorY);
            // A target of 7 stuck at 5 passes 2 to the cables after this one; behind the last
            // cable they wait in freeCells for the next pass.
            ShareTubeLength(index + 1, freeCells, &tube);
            retry = 0;
            return Grown::Done;
        }
        tube.Clear();
        if (!FindFreeCell(cursorX, cursorY)) return Grown::NoPlace;
        // FindFreeCell picks at random, so a new start may land in the same narrow pocket; the
        // count ends such a search.
        if (++retry > MaxRetries) return Grown::NoPlace;
        tube.AddCellToPath(board.Cells[cursorX][cursorY]);
        tube.LastDirect = d;
    }
}

// Refuses a cell that would touch the cable anywhere but at its previous cell, since that would
// allow a shorter way between its jacks. The two cells diagonally ahead count as well: for a step
// from (2, 2) to (3, 2) they are (4, 1) and (4, 3).
bool LevelGenerator::IsTubeCrossSelf(const Tube& tube, int prevX, int prevY, int nx, int ny) const {
    for (int k = 0; k < 4; ++k) {
        const int ax = nx + DX[k], ay = ny + DY[k];
        if (ax == prevX && ay == prevY) continue;
        if (Owns(tube, ax, ay)) return true;
    }
    if (nx == prevX) {
        const int ay = ny + (ny - prevY);
        return Owns(tube, nx + 1, ay) || Owns(tube, nx - 1, ay);
    }
    const int ax = nx + (nx - prevX);
    return Owns(tube, ax, ny + 1) || Owns(tube, ax, ny - 1);
}

void LevelGenerator::AddInversePath(Tube& tube) {
    if (tube.Length() < 2) return;
    const Cell* first = tube.Path()[0];
    const Cell* second = tube.Path()[1];
    int dir = 0;
    // Directions two apart are opposite, so the head sets out away from the second cell.
    for (int k = 0; k < 4; ++k)
        if (first->x + DX[k] == second->x && first->y + DY[k] == second->y) dir = (k + 2) % 4;
    int px = first->x, py = first->y;
    int refused = 0;
    while (refused < 4 && tube.Length() < tube.TargetLength) {
        const int nx = px + DX[dir], ny = py + DY[dir];
        if (Inside(nx, ny) && !board.Cells[nx][ny]->tube && !IsTubeCrossSelf(tube, px, py, nx, ny)) {
            tube.AddCellToPathFront(board.Cells[nx][ny]);
            px = nx;
            py = ny;
            refused = 0;
        } else {
            // Turns the other way round from GrowTube; four refusals in a row mean that the head
            // has no way left.
            dir = (dir + 3) % 4;
            ++refused;
        }
    }
}

void LevelGenerator::ShareTubeLength(int startTubeIndex, int& free, Tube* tube) {
    if (tube) {
        free += tube->TargetLength - tube->Length();
        tube->TargetLength = tube->Length();
    }
    const int count = static_cast<int>(board.Tubes.size());
    if (startTubeIndex >= count || startTubeIndex < 0) return;
    // The round starts at startTubeIndex and returns to it: 5 spare cells from index 1 of 4 cables
    // go to 1, 2, 3, 1, 2.
    for (int i = startTubeIndex; free > 0; i = i + 1 < count ? i + 1 : startTubeIndex) {
        ++board.Tubes[i]->TargetLength;
        --free;
    }
}

bool LevelGenerator::FindFreeCell(int& x, int& y) {
    // The scan starts at a random cell and wraps round, so it finds a free cell if there is one.
    // On failure x and y keep their values.
    const int rx = Randomizer::GetRandValue(0, tilesX), ry = Randomizer::GetRandValue(0, tilesY);
    for (int i = 0; i < tilesY; ++i)
        for (int j = 0; j < tilesX; ++j) {
            const int cx = (rx + j) % tilesX, cy = (ry + i) % tilesY;
            if (!board.Cells[cx][cy]->tube) {
                x = cx;
                y = cy;
                return true;
            }
        }
    return false;
}

void LevelGenerator::FindFreeCellsWrongTubes() {
    for (int x = 0; x < tilesX; ++x)
        for (int y = 0; y < tilesY; ++y) {
            if (board.Cells[x][y]->tube) continue;
            for (int k = 0; k < 4; ++k) {
                const int ax = x + DX[k], ay = y + DY[k];
                if (Inside(ax, ay) && board.Cells[ax][ay]->tube) wrongTubes.insert(board.Cells[ax][ay]->tube);
            }
        }
}

void LevelGenerator::DestroyWrongTubes() {
    for (Tube* t : wrongTubes) t->Clear();
    wrongTubes.clear();
}

// Looks for a set of cables that can be laid anew with at least one shorter than planned. The
// number of sets grows as 2^n - 1, 31 for 5 cables, and the small ones come first.
bool LevelGenerator::FindLabyrinthineWrongTubes() {
    auto& tubes = board.Tubes;
    const int n = static_cast<int>(tubes.size());
    if (n == 0) return !wrongTubes.empty();
    struct Ends {
        int length = 0;
        Cell* first = nullptr;
        Cell* last = nullptr;
    };
    Algorithm::Combinations::AllCombinations sets(n);
    bool found = false;
    do {
        const std::vector<int> set = sets.List();  // 1-based tube indices
        std::vector<Ends> ends;
        for (int i : set) {
            Tube& t = *tubes[i - 1];
            const auto& path = t.Path();
            ends.push_back({t.Length(), path.empty() ? nullptr : path.front(), path.empty() ? nullptr : path.back()});
            t.SaveValidPath();
            // The whole set is cleared before the first new path is sought, so that its cables may
            // use each other's cells.
            t.ClearPath();
        }
        bool laid = true, shorter = false;
        for (std::size_t k = 0; k < set.size() && laid; ++k) {
            if (ends[k].length == 0) continue;
            const Ends e = ends[k];
            // A tube's jacks keep their owner when its path is cleared: its own ends are open to it.
            const auto open = [&e](const Cell* c) { return c->tube == nullptr || c == e.first || c == e.last; };
            std::vector<Cell*> path;
            if (!board.pathFinder.GetPath(path, e.first, e.last, open)) {
                laid = false;
                break;
            }
            tubes[set[k] - 1]->AddPath(&path);
            shorter |= static_cast<int>(path.size()) < e.length;
        }
        if (laid && shorter) {
            for (int i : set) wrongTubes.insert(tubes[i - 1].get());
            found = true;
        }
        // Puts the generated paths back, whether or not the set was marked.
        for (int i : set) tubes[i - 1]->LoadValidPath();
    } while (!found && sets.Next());
    return !wrongTubes.empty();
}

void LevelGenerator::AddRandomWrangTube() {
    auto& tubes = board.Tubes;
    if (tubes.empty() || wrongTubes.size() >= tubes.size()) return;
    for (int attempt = 0; attempt < MaxRetries; ++attempt) {
        Tube* t = tubes[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(tubes.size())))].get();
        if (wrongTubes.insert(t).second) return;
    }
}

void LevelGenerator::Finish() {
    auto& tubes = board.Tubes;
    // A cable of fewer than three cells could never be completed: a short walk left by a spent budget goes.
    tubes.erase(std::remove_if(tubes.begin(), tubes.end(),
                               [](const auto& t) {
                                   if (t->Length() >= 3) return false;
                                   t->Clear();
                                   return true;
                               }),
                tubes.end());
    // A removed cable may be destroyed by now, so the pointer is only compared, not followed.
    if (board.TutorialTube &&
        std::none_of(tubes.begin(), tubes.end(), [&](const auto& t) { return t.get() == board.TutorialTube; }))
        board.TutorialTube = nullptr;
    for (auto& t : tubes) {
        // The jacks are made while the path is complete, and the path is saved before ClearPath
        // takes it off the board; the hint lays the saved one.
        t->CreateConectors();
        t->SaveValidPath();
        if (showPathes)
            t->ShowValidPath(false);
        else
            t->ClearPath();
    }
    if (freeCells != 0) engine::Debug::LogWarning("freeCellsCount=" + std::to_string(freeCells));
}

}  // namespace MiniGames::Flow
