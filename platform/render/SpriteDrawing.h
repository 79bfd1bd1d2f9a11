#pragma once
// How a world sprite of the atlas toolkit is cut into textured quads (plain, clipped to a part of its frame,
// sliced into nine patches or tiled over its size), and the sprite shaders a sprite's own material can name:
// each turns a premultiplied texel into the drawn one from the material's values. "Quillmere/SpriteSepia"
// is built in: "_Saturate" 1 keeps the colours, 0 is full sepia toned by "_SepiaCol"; "_Intensity" brightens.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/engine/objects/Material.h"
#include "platform/render/Raster.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/layout/UIMath.h"

namespace engine {
class AtlasSprite;
}

namespace engine::render {

using ui::Vector4;

struct SpritePatch {
    Vector4 local;  // x0, y0, x1, y1 in the object's space, y up
    RectF texels;   // x0, y0 (top), x1, y1 (bottom) on the page
};

// The frame's trimmed region `tex` (texels) with its paddings, and the local box the frame fills.
struct SpriteFrameBox {
    RectF tex;
    Vector4 local;
};

// The quads of `sprite` drawn from `frame` (one frame pixel is `unitsPerPixel` units at scale 1).
void AtlasSpritePatches(const AtlasSprite& sprite, const SpriteFrameBox& frame, float unitsPerPixel,
                        std::vector<SpritePatch>& out);

using SpriteShader = std::function<Pixel(Pixel texel, const engine::Material& material)>;

class SpriteShaders {
public:
    static inline const std::string Sepia = "Quillmere/SpriteSepia";
    // Ground lit over normal maps (LitByNormalMaps).
    static inline const std::string NormalLitGround = "Quillmere/NormalLitGround";
    static void Register(const std::string& name, SpriteShader shader);
    // Null for a shader no one registered (drawn as plain texels).
    static const SpriteShader* Find(const std::string& name);
    // The page region under `texels` run through the shader into `scratch`; `texels` is moved onto it.
    static TextureView Apply(const SpriteShader& shader, const engine::Material& material, const TextureView& page,
                             RectF& texels, std::vector<Pixel>& scratch);
};

// The texels `tex` of `page` lit as a NormalLitGround material asks: the light comes from "_LightDir" (a
// direction towards it; x right, y up, z out of the picture) over the normal maps "_NormalMap1" and "_NormalMap2"
// mixed by "_NormalsBlend" (0: the first), the first moved by its texture offset, both repeating over the texels
// one map texel a texel. Slopes turned from the light darken; flat ground keeps its colour. A kept copy, `tex`
// moved onto it; it keeps its id while the values change by less than a visible step. The page itself without
// maps.
TextureView LitByNormalMaps(const TextureView& page, RectF& tex, const engine::Material& material);

}  // namespace engine::render
