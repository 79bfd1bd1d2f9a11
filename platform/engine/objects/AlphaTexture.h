#pragma once
// A one-channel (8-bit alpha) texture the game writes texel by texel, such as a scratch mask. Writes stay in
// the texel array until Apply, which uploads them: here into the RGBA page of `texture` (white, the alpha
// as written) that the renderer and the masked panels read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Material.h"

namespace engine {

class AlphaTexture {
public:
    // Every texel starts at `alpha` (0..1).
    AlphaTexture(std::string name, int width, int height, float alpha = 1.f);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0..1; 0 outside the texture.
    float GetAlpha(int x, int y) const;
    // Clamps the value to 0..1; a texel outside the texture is ignored.
    void SetAlpha(int x, int y, float alpha);
    // Raw texels, row 0 first (top row), for loops that write many at once; call Apply after.
    std::vector<std::uint8_t>& texels() { return texels_; }
    const std::vector<std::uint8_t>& texels() const { return texels_; }
    // Each texel becomes the smaller of its own and `other`'s texel at the same place; a texture of
    // another size is refused (false).
    bool MergeMin(const AlphaTexture& other);

    // Uploads the texels to the texture page.
    void Apply();
    int applyCount() const { return applyCount_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // A copy of the alpha of an RGBA texture (its alpha channel, or the red one when `fromRed`).
    static std::shared_ptr<AlphaTexture> FromTexture(const Texture2D& source, bool fromRed = false);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> texels_;
    std::shared_ptr<Texture2D> texture_;
    int applyCount_ = 0;
};

}  // namespace engine
