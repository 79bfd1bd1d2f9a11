#pragma once
// Sprites of the sprite-atlas toolkit drawn at a size of their own instead of their frame's: a sliced sprite
// stretches its middle and keeps its borders, a tiled sprite repeats its frame over the size. The size is in
// units (frame pixels at scale 1), before the sprite's scale.
#include "AtlasSprite.h"

namespace engine {

class AtlasSizedSprite : public AtlasSprite {
public:
    Vector2 dimensions{50, 50};

    Bounds GetBounds() override;
    static void Describe(Schema<AtlasSizedSprite>& s) {
        s.Base<AtlasSprite>().Field("dimensions", &AtlasSizedSprite::dimensions);
    }
};

class AtlasSlicedSprite : public AtlasSizedSprite {
public:
    // Frame pixels kept unstretched on each side.
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;

    static void Describe(Schema<AtlasSlicedSprite>& s) {
        s.Base<AtlasSizedSprite>()
            .Field("borderLeft", &AtlasSlicedSprite::borderLeft)
            .Field("borderRight", &AtlasSlicedSprite::borderRight)
            .Field("borderTop", &AtlasSlicedSprite::borderTop)
            .Field("borderBottom", &AtlasSlicedSprite::borderBottom);
    }
};

class AtlasTiledSprite : public AtlasSizedSprite {
public:
    static void Describe(Schema<AtlasTiledSprite>& s) { s.Base<AtlasSizedSprite>(); }
};

}  // namespace engine
