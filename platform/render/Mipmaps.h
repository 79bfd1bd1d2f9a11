#pragma once
// Mip levels of unchanging pictures drawn minified: each level halves the one before it, every texel the
// box average of four in premultiplied alpha. A draw that takes two or more texels to a pixel samples the
// level that brings it back under two, so that a far picture is as smooth as a near one. Levels are made at
// a picture's first minified draw and kept by its stable id within a budget, the least recently used given up
// first; pictures without an id (render textures) are drawn from their own texels.
#include "platform/render/Raster.h"
#include "platform/render/RenderTexture.h"

namespace engine::render {

// The level to draw from when one pixel takes `texelsPerPixel` texels of `texture` (the smaller of the two
// axes); `level` 0 and the texture itself below 2 or without a stable id. Level L's texel (x, y) covers texels
// [x, x + 1) * 2^L of the picture; its view has an id of its own.
TextureView MipLevel(const TextureView& texture, float texelsPerPixel, int& level);

// Sampling bounds (texels of the picture) on level `level`: only texels made wholly from inside them, so that
// a sprite's neighbours on its page never bleed in; the nearest whole texels when none is.
IntRect MipBounds(IntRect bounds, int level);

// Forgets every level (tests).
void ClearMipLevels();

}  // namespace engine::render
