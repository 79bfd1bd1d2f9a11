/*
 * Subtracts a brush's alpha from a mask and counts only what was really removed. Begin and DragTo
 * turn finger points into Stamp calls, Stamp adds to cleanPixels_, and TakeIntensity reads and
 * empties that sum, so it belongs after the stamps of the drag it measures.
 */
#include "ScratchMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MiniGames::ScratchCard {

ScratchMask::ScratchMask(std::shared_ptr<const engine::AlphaTexture> brush)
    : brush_(std::move(brush)),
      mask_(std::make_shared<engine::AlphaTexture>("ScratchMask", Width, Height, 1.f)),
      brushSize_(brush_ ? brush_->width() : 0),
      brushOffset_(brushSize_ / 2) {
    mask_->Apply();
}

// A view 200 wide maps local x = -50 to 0.25 * 128 = 32; a size of zero gives the middle instead
// of a division by zero.
engine::Vector2 ScratchMask::ToTexel(engine::Vector2 local, engine::Vector2 viewSize) {
    const auto unit = [](float v, float size) { return size > 0 ? std::clamp(v / size + 0.5f, 0.f, 1.f) : 0.5f; };
    return {unit(local.x, viewSize.x) * Width, unit(local.y, viewSize.y) * Height};
}

void ScratchMask::Begin(engine::Vector2 p) {
    prev_ = p;
    Stamp(p);
}

int ScratchMask::DragTo(engine::Vector2 p) {
    const engine::Vector2 d = p - prev_;
    const int steps = static_cast<int>(std::lround(d.Magnitude()));
    if (steps < 2) {
        Stamp(p);
    } else {
        // Runs backwards from p: a drag of 4 texels stamps 4, 3, 2 and 1 texels from the old
        // point.
        for (int i = 0; i < steps; ++i) Stamp(p - d * (static_cast<float>(i) / steps));
    }
    prev_ = p;
    return steps < 2 ? 1 : steps;
}

float ScratchMask::Stamp(engine::Vector2 p) {
    if (!brush_ || brushSize_ <= 0) return 0.f;
    const int cx = static_cast<int>(std::lround(p.x)) - brushOffset_;
    const int cy = static_cast<int>(std::lround(p.y)) - brushOffset_;
    // Only the brush texels that land inside the mask are read.
    const int i0 = std::max(0, -cx), i1 = std::min(brushSize_, Width - cx);
    const int j0 = std::max(0, -cy), j1 = std::min(brushSize_, Height - cy);
    const auto& brush = brush_->texels();
    const int brushRows = brush_->height();
    auto& mask = mask_->texels();
    int removed = 0;
    for (int j = j0; j < j1; ++j) {
        if (j >= brushRows) break;
        const std::uint8_t* b = brush.data() + static_cast<std::size_t>(j) * brushSize_;
        // cx may be negative, but i starts at -cx then, so m[i] never falls before the row.
        std::uint8_t* m = mask.data() + static_cast<std::size_t>(cy + j) * Width + cx;
        for (int i = i0; i < i1; ++i) {
            const int before = m[i];
            // A texel at 100 under a brush value of 255 counts 100 and a bare one counts 0, so
            // rubbing a bare place adds nothing.
            const int after = std::max(0, before - static_cast<int>(b[i]));
            m[i] = static_cast<std::uint8_t>(after);
            removed += before - after;
        }
    }
    mask_->Apply();
    const float alpha = removed / 255.f;
    cleanPixels_ += alpha;
    return alpha;
}

float ScratchMask::TakeIntensity(float distance) {
    const float r = brushSize_ / 2.f;
    // A 16-texel brush dragged 10 texels sweeps 201 + 160 = 361, so 90 cleared texels give about
    // 0.25.
    const float area = std::numbers::pi_v<float> * r * r + distance * brushSize_;
    const float intensity = area > 0 ? cleanPixels_ / area : 0.f;
    cleanPixels_ = 0;
    return intensity;
}

}  // namespace MiniGames::ScratchCard
