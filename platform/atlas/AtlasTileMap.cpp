/*
 * Reads and sets grid cells, testing Inside before Index so that an outside position touches no
 * memory.
 */
#include "platform/atlas/AtlasTileMap.h"

namespace engine {

bool AtlasTileMap::HasTile(int x, int y, int layer) const {
    return Inside(x, y, layer) && cells_[Index(x, y, layer)] != 0;
}

void AtlasTileMap::SetTile(int x, int y, int layer, bool present) {
    if (Inside(x, y, layer)) cells_[Index(x, y, layer)] = present ? 1 : 0;
}

}  // namespace engine
