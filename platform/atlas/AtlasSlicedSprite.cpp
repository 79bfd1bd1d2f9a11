/*
 * Gives sized sprites their bounds and builds the quad mesh of a tiled one. Build starts from an
 * empty mesh, adds one quad per tile row by row from the lower-left corner, then hands the result
 * to OnMeshBuilt. An early return leaves the mesh empty and skips that hook.
 */
#include "AtlasSlicedSprite.h"

#include <algorithm>

#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {

Bounds AtlasSizedSprite::GetBounds() {
    const Vector3 s = scale();
    return Bounds({}, Vector3{dimensions.x * s.x, dimensions.y * s.y, 0});
}

AtlasSpriteRenderer* AtlasTiledSprite::Renderer() {
    if (!renderer_) {
        auto* r = gameObject()->GetComponent<AtlasSpriteRenderer>();
        renderer_ = r ? r : gameObject()->AddComponent<AtlasSpriteRenderer>();
    }
    return renderer_.Get();
}

void AtlasTiledSprite::Build() {
    mesh_ = {};
    const auto* d = CurrentSprite();
    const auto c = d ? Collection() : nullptr;
    if (!d || !c || d->FrameWidth() <= 0 || d->FrameHeight() <= 0 || dimensions.x <= 0 || dimensions.y <= 0) return;
    const float s = c->AssetScale();
    const float tileW = d->FrameWidth() / s, tileH = d->FrameHeight() / s;
    const float x0 = -dimensions.x / 2, y0 = -dimensions.y / 2;
    // The small margin keeps float rounding in the summed steps from adding a sliver: 100 units of
    // 50-unit tiles stop after 0 and 50.
    for (float y = 0; y < dimensions.y - 1e-4f; y += tileH)
        for (float x = 0; x < dimensions.x - 1e-4f; x += tileW) {
            // A tile cut by the far edges shows the lower-left part of the frame.
            const float w = std::min(tileW, dimensions.x - x), h = std::min(tileH, dimensions.y - y);
            // The texture is cut in the tile's proportion: at size 120 with 50-unit tiles the
            // third is 20 wide, so u1 lies 0.4 across the frame.
            const float u1 = d->u0 + (d->u1 - d->u0) * (w / tileW), v1 = d->v0 + (d->v1 - d->v0) * (h / tileH);
            const int base = static_cast<int>(mesh_.vertices.size());
            mesh_.vertices.push_back({x0 + x, y0 + y, 0});
            mesh_.vertices.push_back({x0 + x, y0 + y + h, 0});
            mesh_.vertices.push_back({x0 + x + w, y0 + y, 0});
            mesh_.vertices.push_back({x0 + x + w, y0 + y + h, 0});
            mesh_.uv.push_back({d->u0, d->v0});
            mesh_.uv.push_back({d->u0, v1});
            mesh_.uv.push_back({u1, d->v0});
            mesh_.uv.push_back({u1, v1});
            // Both triangles wind clockwise.
            for (int i : {0, 1, 2, 2, 1, 3}) mesh_.triangles.push_back(base + i);
        }
    OnMeshBuilt(mesh_);
}

QM_COMPONENT(AtlasSlicedSprite, "AtlasSlicedSprite");
QM_COMPONENT(AtlasTiledSprite, "AtlasTiledSprite");

}  // namespace engine
