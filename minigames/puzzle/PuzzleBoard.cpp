/*
 * Keeps piece ids in a row-major grid and the z values of raised pieces in a map, and converts
 * between cells and positions measured from the picture's centre. The two conversions use no board
 * state and undo each other.
 */
#include "PuzzleBoard.h"

#include <algorithm>
#include <cmath>

namespace MiniGames::Puzzle {

PuzzleBoard::PuzzleBoard(int tilesX, int tilesY)
    : tilesX_(std::max(0, tilesX)),
      tilesY_(std::max(0, tilesY)),
      cells_(static_cast<std::size_t>(tilesX_ * tilesY_), NoPiece) {}

int PuzzleBoard::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= tilesX_ || y >= tilesY_) return NoPiece;
    return cells_[static_cast<std::size_t>(y * tilesX_ + x)];
}

void PuzzleBoard::Set(int x, int y, int piece) {
    if (x < 0 || y < 0 || x >= tilesX_ || y >= tilesY_) return;
    cells_[static_cast<std::size_t>(y * tilesX_ + x)] = piece;
}

float PuzzleBoard::GetTopZPosition(int piece) {
    float top = -1.f;
    if (!zPositions_.empty()) {
        float smallest = 0.f;
        // A piece that is already raised counts too, so raising it again moves it further: with -1
        // and -2 recorded the next top is -3.
        for (const auto& [id, z] : zPositions_) smallest = std::min(smallest, z);
        top = smallest - 1.f;
    }
    zPositions_[piece] = top;
    return top;
}

engine::Vector2 PuzzleBoard::CellCentre(engine::Vector2 tileSize, engine::Vector2 spriteSize, int x, int y) {
    return {tileSize.x * (static_cast<float>(x) + 0.5f) - spriteSize.x / 2.f,
            tileSize.y * (static_cast<float>(y) + 0.5f) - spriteSize.y / 2.f};
}

namespace {
// Inverts CellCentre on one axis: with tile 100 and sprite 400, position 60 gives (60 - 50 + 200)
// / 100 = 2.1, so cell 2.
int NearestOnAxis(float position, float tile, float sprite, int count) {
    if (tile <= 0.f || count <= 0) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const float cell = std::nearbyint((position - tile / 2.f + sprite / 2.f) / tile);
    if (!(cell > 0.f)) return 0;  // also a position that is not a number
    // Clamped while still a float, because casting a float beyond the range of int is undefined.
    return static_cast<int>(std::min(cell, static_cast<float>(count - 1)));
}
}  // namespace

void PuzzleBoard::NearestCell(engine::Vector2 position, engine::Vector2 tileSize, engine::Vector2 spriteSize,
                              int tilesX, int tilesY, int& x, int& y) {
    x = NearestOnAxis(position.x, tileSize.x, spriteSize.x, tilesX);
    y = NearestOnAxis(position.y, tileSize.y, spriteSize.y, tilesY);
}

}  // namespace MiniGames::Puzzle
