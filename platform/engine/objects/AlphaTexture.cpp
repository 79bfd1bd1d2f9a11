/*
 * Keeps a byte of alpha per texel in memory and expands the whole array into a white RGBA page on
 * Apply. Reads, writes and merges touch only the array, so the page shows them after the next
 * Apply.
 */
#include "AlphaTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamps first so the byte cannot wrap, then rounds: 0.5 gives 127.5, stored as 128.
std::uint8_t ToByte(float alpha) { return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f)); }
}  // namespace

// Negative sizes become 0. The texel count uses the members width_ and height_, which are declared
// before texels_ and so are already set.
AlphaTexture::AlphaTexture(std::string name, int width, int height, float alpha)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      texels_(static_cast<std::size_t>(width_) * height_, ToByte(alpha)),
      texture_(std::make_shared<Texture2D>(std::move(name), width_, height_, TextureFormat::Alpha8)) {}

float AlphaTexture::GetAlpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.f;
    return texels_[static_cast<std::size_t>(y) * width_ + x] / 255.f;
}

void AlphaTexture::SetAlpha(int x, int y, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    texels_[static_cast<std::size_t>(y) * width_ + x] = ToByte(alpha);
}

bool AlphaTexture::MergeMin(const AlphaTexture& other) {
    if (other.width_ != width_ || other.height_ != height_) return false;
    for (std::size_t i = 0; i < texels_.size(); ++i) texels_[i] = std::min(texels_[i], other.texels_[i]);
    return true;
}

void AlphaTexture::Apply() {
    std::vector<std::uint8_t> rgba(texels_.size() * 4, 255);
    for (std::size_t i = 0; i < texels_.size(); ++i) rgba[i * 4 + 3] = texels_[i];
    texture_->SetPixels(width_, height_, std::move(rgba));
    ++applyCount_;
}

std::shared_ptr<AlphaTexture> AlphaTexture::FromTexture(const Texture2D& source, bool fromRed) {
    auto out = std::make_shared<AlphaTexture>(source.name, source.width, source.height, 0.f);
    const auto& px = source.pixels();
    // A source with too few pixel bytes yields a fully transparent texture of the same size,
    // returned without an upload.
    if (px.size() < out->texels_.size() * 4) return out;
    for (std::size_t i = 0; i < out->texels_.size(); ++i) out->texels_[i] = px[i * 4 + (fromRed ? 0 : 3)];
    out->Apply();
    return out;
}

}  // namespace engine
