/*
 * Grows one step list that serves as both the search queue and the record of the route. Each
 * reached cell is appended with the index of the step it came from; at the end cell those indexes
 * are followed back to the start and the result is reversed.
 */
#include "PathFinder.h"

#include <algorithm>

#include "Cell.h"

namespace MiniGames::Flow {

bool PathFinder::GetPath(std::vector<Cell*>& path, Cell* start, Cell* end, const Condition& condition) {
    path.clear();
    if (!start || !end) return false;
    ++timeStamp;
    steps.clear();
    steps.push_back({start->x, start->y, -1, start});
    // Stamping the start keeps it from being reached again, which is why a search with start equal
    // to end fails. The condition is not asked about the start.
    start->TimeStamp = timeStamp;
    const int cx = CellsCountX(), cy = CellsCountY();
    int found = -1;
    for (std::size_t c = 0; c < steps.size() && found < 0; ++c) {
        // Copied, because the push_back below may move the list's storage.
        const Step at = steps[c];
        for (int d = 0; d < 4; ++d) {
            const int nx = at.x + DX[d], ny = at.y + DY[d];
            if (nx < 0 || ny < 0 || nx >= cx || ny >= cy) continue;
            Cell* cell = map[nx][ny];
            if (!cell || cell->TimeStamp == timeStamp || !condition(cell)) continue;
            cell->TimeStamp = timeStamp;
            steps.push_back({nx, ny, static_cast<int>(c), cell});
            if (cell == end) {
                found = static_cast<int>(steps.size()) - 1;
                break;
            }
        }
    }
    if (found >= 0) {
        for (int i = found; i >= 0; i = steps[i].prevIndex) path.push_back(steps[i].cell);
        std::reverse(path.begin(), path.end());
    }
    steps.clear();
    return found >= 0;
}

}  // namespace MiniGames::Flow
