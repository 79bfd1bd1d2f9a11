/*
 * Converts between straight and premultiplied alpha and manages the pixel memory of a render
 * texture. Colours and images are premultiplied on the way in, and ReadPixels divides alpha out
 * again. Size and storage change together in Create and Release, because row addressing relies on
 * width_ matching pixels_.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::render {

std::uint64_t NewStableId() {
    // Starts at 1 because 0 marks pixels that may change; the atomic increment gives concurrent
    // callers different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Pixel Premultiplied(Color c) {
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const float a = std::clamp(c.a, 0.f, 1.f);
    return PackPixel(byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a));
}

std::vector<Pixel> PremultiplyImage(const image::Image& image) {
    std::vector<Pixel> out(std::size_t(image.width) * std::size_t(image.height));
    // The buffer must hold four bytes per pixel; its length is not checked here.
    const std::uint8_t* s = image.rgba.data();
    for (Pixel& p : out) {
        const unsigned a = s[3];
        // Adding 127 rounds to nearest: v = 100, a = 128 gives 12927 / 255 = 50.
        auto mul = [a](unsigned v) { return std::uint8_t((v * a + 127) / 255); };
        p = PackPixel(mul(s[0]), mul(s[1]), mul(s[2]), std::uint8_t(a));
        s += 4;
    }
    return out;
}

image::Image UnpremultiplyImage(const Pixel* pixels, int width, int height) {
    image::Image out{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    std::uint8_t* d = out.rgba.data();
    for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i, d += 4) {
        const Pixel p = pixels[i];
        const unsigned a = PixelA(p);
        // Zero alpha yields 0 instead of dividing by zero, and the cap stops a channel above its
        // alpha from wrapping in the byte. Low alpha loses precision: 100 at alpha 3 is stored as
        // 1 and returns as 85.
        auto div = [a](unsigned v) { return std::uint8_t(a ? std::min(255u, (v * 255 + a / 2) / a) : 0); };
        d[0] = div(PixelR(p));
        d[1] = div(PixelG(p));
        d[2] = div(PixelB(p));
        d[3] = std::uint8_t(a);
    }
    return out;
}

bool RenderTexture::Create(int width, int height) {
    // A refused size leaves the current picture untouched.
    if (width < 1 || height < 1 || width > image::kMaxPngSide || height > image::kMaxPngSide) return false;
    width_ = width;
    height_ = height;
    // May reallocate, so pointers and views taken earlier must be fetched again.
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
    return true;
}

void RenderTexture::Release() {
    width_ = height_ = 0;
    pixels_.clear();
    // clear() alone keeps the capacity.
    pixels_.shrink_to_fit();
}

void RenderTexture::DiscardContents() { std::fill(pixels_.begin(), pixels_.end(), Pixel(0)); }

image::Image RenderTexture::ReadPixels() const { return UnpremultiplyImage(pixels_.data(), width_, height_); }

}  // namespace engine::render
