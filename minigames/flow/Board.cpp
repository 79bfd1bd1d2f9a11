/*
 * Sizes the grid with empty slots, answers lookups with null outside it, and resets the tubes and
 * cells for another layout.
 */
#include "Board.h"

#include "Cell.h"

namespace MiniGames::Flow {

Board::Board(int tilesX, int tilesY, int tubesCount)
    : TilesX(tilesX),
      TilesY(tilesY),
      TubesCount(tubesCount),
      Cells(static_cast<std::size_t>(tilesX > 0 ? tilesX : 0),
            std::vector<Cell*>(static_cast<std::size_t>(tilesY > 0 ? tilesY : 0), nullptr)) {}

Cell* Board::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= TilesX || y >= TilesY) return nullptr;
    return Cells[x][y];
}

void Board::Clear() {
    for (auto& t : Tubes) t->Clear();
    Tubes.clear();
    // Points at a tube without owning it, so it must not outlive the list cleared above.
    TutorialTube = nullptr;
    for (auto& column : Cells)
        for (Cell* c : column)
            if (c) c->Clear();
}

}  // namespace MiniGames::Flow
