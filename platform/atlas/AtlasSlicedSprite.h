#pragma once
// Sprites of the sprite-atlas toolkit drawn at a size of their own instead of their frame's: a sliced sprite
// stretches its middle and keeps its borders, a tiled sprite repeats its frame over the size. The size is in
// units (frame pixels at scale 1), before the sprite's scale.
#include <vector>

#include "AtlasClippedSprite.h"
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

// Its mesh, built when it starts and by Build: whole frames from the lower-left corner of the size, centred on
// the object, and cut ones at the right and top edges (positions in the object's space, texture coordinates,
// triangles), with room for a second set of texture coordinates that subclasses fill.
class AtlasTiledSprite : public AtlasSizedSprite {
public:
    struct Mesh {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<Vector2> uv2;  // empty unless a subclass sets it
        std::vector<int> triangles;
    };

    static void Describe(Schema<AtlasTiledSprite>& s) { s.Base<AtlasSizedSprite>(); }

    const Mesh& mesh() const { return mesh_; }
    // Rebuilds the mesh from the current sprite and size; empty without a sprite of positive size.
    void Build();
    // The renderer of the sprite with its shared material, added on first use.
    AtlasSpriteRenderer* Renderer();

protected:
    void Start() override { Build(); }
    // After each build, with the mesh just made.
    virtual void OnMeshBuilt(Mesh& mesh) {}

private:
    Mesh mesh_;
    Ref<AtlasSpriteRenderer> renderer_;
};

}  // namespace engine
