#pragma once
// A picture the renderer draws into: premultiplied RGBA8, top row first. The screen's frame is one; cameras
// may target others, and material passes blit between them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/engine/objects/Camera.h"
#include "platform/image/Png.h"

namespace engine::render {

// One premultiplied pixel; bytes R, G, B, A in memory.
using Pixel = std::uint32_t;

constexpr Pixel PackPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return Pixel(r) | Pixel(g) << 8 | Pixel(b) << 16 | Pixel(a) << 24;
}
constexpr std::uint8_t PixelR(Pixel p) { return std::uint8_t(p); }
constexpr std::uint8_t PixelG(Pixel p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t PixelB(Pixel p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t PixelA(Pixel p) { return std::uint8_t(p >> 24); }
// A straight-alpha colour (components 0..1, clamped) as a premultiplied pixel.
Pixel Premultiplied(Color c);

// Pixels of a texture as the rasteriser samples them.
struct TextureView {
    const Pixel* pixels = nullptr;
    int width = 0, height = 0;
    // Pixels that never change while they live, named by an id never reused (0: they may change). The
    // rasteriser keeps filtered copies of such pictures by this id.
    std::uint64_t stableId = 0;
    bool valid() const { return pixels && width > 0 && height > 0; }
};
// A fresh id for pixels that will not change.
std::uint64_t NewStableId();

// Straight-alpha RGBA8 to premultiplied pixels and back.
std::vector<Pixel> PremultiplyImage(const image::Image& image);
image::Image UnpremultiplyImage(const Pixel* pixels, int width, int height);

class RenderTexture : public RenderTarget {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height) { Create(width, height); }

    // Takes memory for width x height pixels (cleared to transparent black); sizes below 1 or above
    // image::kMaxPngSide are refused.
    bool Create(int width, int height);
    // Gives the memory back; the texture can be created again.
    void Release();
    // The contents become undefined (here: transparent black) while the memory stays.
    void DiscardContents();
    bool IsCreated() const { return width_ > 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    int targetWidth() const override { return width_; }
    int targetHeight() const override { return height_; }
    std::string name;

    Pixel* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    Pixel* data() { return pixels_.data(); }
    const Pixel* data() const { return pixels_.data(); }
    Pixel At(int x, int y) const { return row(y)[x]; }
    TextureView view() const { return {pixels_.data(), width_, height_}; }

    // The pixels with straight alpha, as PNG files hold them.
    image::Image ReadPixels() const;

private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace engine::render
