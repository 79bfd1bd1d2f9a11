#pragma once
// Breadth-first search over the board's cells, neighbours in the order right, left, up, down. Visited cells
// carry the search's stamp, so nothing is cleared between searches and the step list is reused.
#include <functional>
#include <vector>

namespace MiniGames::Flow {

class Cell;
using CellGrid = std::vector<std::vector<Cell*>>;  // [x][y]

class PathFinder {
public:
    struct Step {
        int x = 0, y = 0;
        int prevIndex = -1;  // index in the step list of the step it came from
        Cell* cell = nullptr;
    };
    using Condition = std::function<bool(const Cell*)>;

    static constexpr int DX[4] = {1, -1, 0, 0};
    static constexpr int DY[4] = {0, 0, 1, -1};

    explicit PathFinder(const CellGrid& map) : map(map) {}

    int CellsCountX() const { return static_cast<int>(map.size()); }
    int CellsCountY() const { return map.empty() ? 0 : static_cast<int>(map.front().size()); }

    // The shortest path from start to end, both included, through cells meeting the condition (the end cell
    // must meet it too). False, with `path` empty, when there is none or start is end.
    bool GetPath(std::vector<Cell*>& path, Cell* start, Cell* end, const Condition& condition);

private:
    const CellGrid& map;
    std::vector<Step> steps;
    int timeStamp = 0;
};

}  // namespace MiniGames::Flow
