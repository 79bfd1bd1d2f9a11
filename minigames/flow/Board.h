#pragma once
// The flow board: its grid of cells (filled by the game), the path finder over them and the tubes (filled
// by the level generator). It owns the tubes; the cells are scene objects under the game's activator.
#include <memory>
#include <vector>

#include "PathFinder.h"
#include "Tube.h"
#include "platform/base/Ref.h"

namespace engine {
class GameObject;
}

namespace MiniGames::Flow {

class Board {
public:
    Board(int tilesX, int tilesY, int tubesCount);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    int TilesX = 0, TilesY = 0, TubesCount = 0;
    CellGrid Cells;  // [x][y]
    PathFinder pathFinder{Cells};
    std::vector<std::shared_ptr<Tube>> Tubes;
    Tube* TutorialTube = nullptr;
    // Delayed calls of the tubes are bound to it, so they end with the play (may be none: then unbound).
    engine::Ref<engine::GameObject> owner;

    Cell* At(int x, int y) const;
    void Clear();
};

}  // namespace MiniGames::Flow
