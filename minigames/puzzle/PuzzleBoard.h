#pragma once
// The board of the picture puzzle without its scene: the cell grid of piece ids, the z order of raised
// pieces, the cell geometry and the deal. Cells count from 0; cell (0, 0) is the bottom-left part of the
// picture. Positions are local to the picture's centre.
#include <map>
#include <vector>

#include "core/text/Randomizer.h"
#include "platform/base/Math.h"

namespace MiniGames::Puzzle {

class PuzzleBoard {
public:
    static constexpr int NoPiece = -1;
    static constexpr int DealTries = 100;

    PuzzleBoard() = default;
    PuzzleBoard(int tilesX, int tilesY);

    int TilesX() const { return tilesX_; }
    int TilesY() const { return tilesY_; }
    // NoPiece outside the grid or for an empty cell.
    int Get(int x, int y) const;
    // Nothing outside the grid.
    void Set(int x, int y, int piece);

    // ---- z order of raised pieces: the top is one below the smallest recorded z (-1 when none is raised).
    float GetTopZPosition(int piece);
    void FreeZPosition(int piece) { zPositions_.erase(piece); }
    const std::map<int, float>& ZPositions() const { return zPositions_; }

    // ---- geometry: `spriteSize` is the whole picture, `tileSize` one cell.
    static engine::Vector2 CellCentre(engine::Vector2 tileSize, engine::Vector2 spriteSize, int x, int y);
    // The cell whose centre is nearest on each axis (halves to even), clamped to the grid.
    static void NearestCell(engine::Vector2 position, engine::Vector2 tileSize, engine::Vector2 spriteSize, int tilesX,
                            int tilesY, int& x, int& y);

    // ---- the deal
    // A shuffled copy of `candidates` in which no index holds its own element, drawn with the shared
    // randomizer; after DealTries failed copies the last one. Fewer than two candidates come back as they are.
    template <class T>
    static std::vector<T> Deal(const std::vector<T>& candidates) {
        std::vector<T> copy = candidates;
        if (candidates.size() < 2) return copy;
        for (int attempt = 0; attempt < DealTries; ++attempt) {
            copy = candidates;
            Randomizer::RandomizeList(copy);
            bool deranged = true;
            for (std::size_t i = 0; i < copy.size() && deranged; ++i) deranged = !(copy[i] == candidates[i]);
            if (deranged) return copy;
        }
        return copy;
    }

private:
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<int> cells_;
    std::map<int, float> zPositions_;
};

}  // namespace MiniGames::Puzzle
