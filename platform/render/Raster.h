#pragma once
// The rasteriser: premultiplied-alpha OVER compositing of rectangles, textured rectangles, textured and
// coloured triangles and coverage masks (glyphs) into a render texture. Coordinates are pixels of the
// target with the origin at its top-left corner; a pixel is covered when its centre is.
#include <cstdint>

#include "platform/render/RenderTexture.h"

namespace engine::render {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect Intersect(IntRect o) const;
    static IntRect Of(const RenderTexture& t) { return {0, 0, t.width(), t.height()}; }
};

struct RectF {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The whole texels a texel rectangle (either way round) covers.
IntRect TexelBounds(RectF t);

// Target pixels written by this thread so far (fills, blends, triangles, masks); benchmarks compare it.
std::uint64_t& DrawnPixels();

// Every pixel of `r` becomes `p` (no blending).
void FillRect(RenderTexture& target, IntRect r, Pixel p);
// `p` composited OVER every pixel of `r`.
void BlendRect(RenderTexture& target, IntRect r, Pixel p);
// dst = src OVER dst for `n` pixels.
void BlendRow(Pixel* dst, const Pixel* src, int n);
// Each pixel multiplied channel by channel by `tint` (premultiplied), in place.
void TintRow(Pixel* row, int n, Pixel tint);

// The texels `src` (texel units, top-down; x0 > x1 or y0 > y1 mirrors) stretched over `dst`, multiplied by
// `tint`, composited OVER the target inside `clip`. Sampled bilinearly in premultiplied alpha from texels
// inside `bounds` (default: `src` itself; a sliced sprite passes its whole rectangle, so that its patches
// join without seams); nearest texels only where the picture lands 1:1 on whole pixels.
void DrawImage(RenderTexture& target, RectF dst, const TextureView& texture, RectF src, Pixel tint, IntRect clip,
               const IntRect* bounds = nullptr);

struct Vertex {
    float x = 0, y = 0;  // target pixels
    float u = 0, v = 0;  // texels
    Pixel colour = 0xffffffff;
};
// A triangle, textured when `texture` is valid (bilinear samples inside `bounds`, default the whole texture),
// coloured by the interpolated vertex colours. Triangles that share an edge cover each pixel along it once.
void DrawTriangle(RenderTexture& target, const Vertex& a, const Vertex& b, const Vertex& c, const TextureView* texture,
                  IntRect clip, const IntRect* bounds = nullptr);

// A textured parallelogram a-b-c-d (d = a + c - b) in one colour: the pixels and samples of the two triangles
// a-b-c and c-d-a, drawn a row span at a time. Returns false, drawing nothing, for any other quad.
bool DrawQuad(RenderTexture& target, const Vertex (&q)[4], const TextureView& texture, IntRect clip,
              const IntRect* bounds = nullptr);

// A coverage mask (one byte per pixel, `stride` bytes per row) at (x, y) in `colour`, OVER the target.
void DrawMask(RenderTexture& target, int x, int y, const std::uint8_t* coverage, int width, int height, int stride,
              Pixel colour, IntRect clip);

// The same mask laid out turned: its texel (col, row) has its top-left corner at (x, y) + col * (ax, ay) +
// row * (dx, dy) in target pixels; sampled bilinearly at each covered pixel's centre.
void DrawMaskTransformed(RenderTexture& target, float x, float y, float ax, float ay, float dx, float dy,
                         const std::uint8_t* coverage, int width, int height, int stride, Pixel colour, IntRect clip);

}  // namespace engine::render
