#include "AtlasSlicedSprite.h"

#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {

Bounds AtlasSizedSprite::GetBounds() {
    const Vector3 s = scale();
    return Bounds({}, Vector3{dimensions.x * s.x, dimensions.y * s.y, 0});
}

QM_COMPONENT(AtlasSlicedSprite, "AtlasSlicedSprite");
QM_COMPONENT(AtlasTiledSprite, "AtlasTiledSprite");

}  // namespace engine
