#pragma once
// One cable of the flow board: its two jacks, the path the player draws, the solution the generator stored,
// and the rules of drawing, cutting (a cut tube gives way while the drag goes on and takes its cells back
// when the drag leaves them), completing and the piece each cell of the path shows.
#include <memory>
#include <set>
#include <vector>

#include "platform/base/Math.h"

namespace MiniGames::Flow {

class Board;
class Cell;

class Tube : public std::enable_shared_from_this<Tube> {
public:
    enum class StateType { Init = 0, Path = 1, GiveWay = 2, Completed = 3 };

    // For the generator: no jacks yet.
    Tube(Board* board, engine::Color color, int targetLength, bool showPath);
    // With its jacks, shown at once.
    Tube(Board* board, Cell* start, Cell* end, engine::Color color);

    Cell* Start() const { return start; }
    Cell* End() const { return end; }
    const std::vector<Cell*>& Path() const { return path; }
    const std::vector<Cell*>& ValidPath() const { return validPath; }
    int Length() const { return static_cast<int>(path.size()); }

    StateType State = StateType::Init;
    bool IsHinted = false;
    int TargetLength = 0;
    engine::Color Color;
    int LastDirect = 0;
    bool ShowPathSprites = false;
    bool IsScored = false;

    void ShowConectors();
    void CreateConectors();
    bool IsConector(const Cell* cell) const { return cell && (cell == start || cell == end); }
    bool IsPath(const Cell* cell) const;

    void StartPath(Cell* cell);
    void AddCellToPath(Cell* cell);
    void AddCell(Cell* cell);
    void AddPath(const std::vector<Cell*>* list);
    void AddCellToPathFront(Cell* cell);
    void GiveWay(Cell* cell);
    bool GiveWay();
    void SaveGiveWay();
    void FinishPath();
    void CheckCompleted();
    void UpdateSprites() { UpdateSprites(Length()); }
    void UpdateSprites(int count);
    void ClearPath();
    void Clear();
    void SaveValidPath() { validPath = path; }
    void LoadValidPath();
    void ShowValidPath(bool isGlow);
    void ShowValidPathDelayed();
    void ShowComplitedEffect();

private:
    Cell* start = nullptr;
    Cell* end = nullptr;
    std::vector<Cell*> path, validPath, foundPath;
    std::set<Tube*> prevTubes;
    Board* board = nullptr;
    int giveWayIndex = 0;
};

}  // namespace MiniGames::Flow
