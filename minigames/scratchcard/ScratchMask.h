#pragma once
// The cap of one scratch-card cell as an alpha mask of 128 x 64 texels: a brush erases it along the finger's
// path, one stamp about every texel so a fast drag leaves no gap, and the texture is uploaded after each
// stamp. Points are in mask texels (u to the right, v up from the cell's bottom edge).
#include <memory>

#include "platform/base/Math.h"
#include "platform/engine/objects/AlphaTexture.h"

namespace MiniGames::ScratchCard {

class ScratchMask {
public:
    static constexpr int Width = 128;
    static constexpr int Height = 64;

    // The brush is used as a square of its width; without one nothing is erased.
    explicit ScratchMask(std::shared_ptr<const engine::AlphaTexture> brush);

    engine::AlphaTexture& Texture() { return *mask_; }
    const std::shared_ptr<engine::AlphaTexture>& TexturePtr() const { return mask_; }
    int BrushSize() const { return brushSize_; }

    // A point in the cell's local space (centre 0) to mask texels, clamped to the mask's edge.
    static engine::Vector2 ToTexel(engine::Vector2 local, engine::Vector2 viewSize);

    // One stamp where the finger goes down; the point becomes the previous one.
    void Begin(engine::Vector2 p);
    // Stamps from the previous point to p (the previous point itself excluded); returns how many.
    int DragTo(engine::Vector2 p);
    // One brush stamp at p; the alpha it removed.
    float Stamp(engine::Vector2 p);

    // The particles' intensity for a drag of `distance` texels: the alpha erased since the last call over
    // the area a brush sweeps along it. Resets the erased amount.
    float TakeIntensity(float distance);
    engine::Vector2 Previous() const { return prev_; }

private:
    std::shared_ptr<const engine::AlphaTexture> brush_;
    std::shared_ptr<engine::AlphaTexture> mask_;
    int brushSize_ = 0;
    int brushOffset_ = 0;
    engine::Vector2 prev_;
    float cleanPixels_ = 0;  // alpha erased since the last intensity
};

}  // namespace MiniGames::ScratchCard
