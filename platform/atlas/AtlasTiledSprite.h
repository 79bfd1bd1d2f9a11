#pragma once
// A sprite repeated over a rectangle of `dimensions` units centred on its object: whole frames from the lower-left
// corner and cut ones at the right and top edges, built as one mesh (positions in the object's space, texture
// coordinates, triangles) with room for a second set of texture coordinates that subclasses fill.
#include <vector>

#include "AtlasClippedSprite.h"
#include "platform/serial/MathTypes.h"

namespace engine {

class AtlasTiledSprite : public AtlasSprite {
public:
    struct Mesh {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<Vector2> uv2;  // empty unless a subclass sets it
        std::vector<int> triangles;
    };

    Vector2 dimensions{100, 100};  // units

    const Mesh& mesh() const { return mesh_; }
    // Rebuilds the mesh from the current sprite and dimensions; nothing without a sprite of positive size.
    void Build();
    // The renderer of the sprite with its shared material, added on first use.
    AtlasSpriteRenderer* Renderer();

    static void Describe(Schema<AtlasTiledSprite>& s) {
        s.Base<AtlasSprite>().Field("dimensions", &AtlasTiledSprite::dimensions);
    }

protected:
    void Start() override { Build(); }
    // After each build, with the mesh just made.
    virtual void OnMeshBuilt(Mesh& mesh) {}

private:
    Mesh mesh_;
    Ref<AtlasSpriteRenderer> renderer_;
};

}  // namespace engine
