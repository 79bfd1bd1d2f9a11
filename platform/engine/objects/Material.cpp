/*
 * Estimates what a texture would take in its declared format and tracks the decoded bytes really
 * held. The two are independent: the estimate comes from size and format alone, while SetPixels
 * and Unload move a process-wide counter by the length of the pixel buffer.
 */
#include "platform/engine/objects/Material.h"

#include <utility>

namespace engine {
namespace {
struct FormatName {
    TextureFormat format;
    const char* name;
};
// A format without a row here cannot be found by TextureFormatFromName.
constexpr FormatName kFormats[] = {
    {TextureFormat::Alpha8, "Alpha8"},         {TextureFormat::ARGB4444, "ARGB4444"},
    {TextureFormat::RGB24, "RGB24"},           {TextureFormat::RGBA32, "RGBA32"},
    {TextureFormat::ARGB32, "ARGB32"},         {TextureFormat::RGB565, "RGB565"},
    {TextureFormat::RGBA4444, "RGBA4444"},     {TextureFormat::BGRA32, "BGRA32"},
    {TextureFormat::PVRTC_RGB2, "PVRTC_RGB2"}, {TextureFormat::PVRTC_RGBA2, "PVRTC_RGBA2"},
    {TextureFormat::PVRTC_RGB4, "PVRTC_RGB4"}, {TextureFormat::PVRTC_RGBA4, "PVRTC_RGBA4"},
    {TextureFormat::ETC_RGB4, "ETC_RGB4"},
};
}  // namespace

std::int64_t EstimateTextureBytes(int width, int height, TextureFormat format) {
    // Widened before multiplying: 65536 x 65536 does not fit in 32 bits.
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    switch (format) {
        case TextureFormat::Alpha8:
            return pixels;
        case TextureFormat::ARGB4444:
        case TextureFormat::RGB565:
        case TextureFormat::RGBA4444:
            return pixels * 2;
        case TextureFormat::RGB24:
            return pixels * 3;
        // The sub-byte products are taken in single precision and truncated, as the device reports them.
        case TextureFormat::PVRTC_RGB2:
        case TextureFormat::PVRTC_RGBA2:
            // A quarter byte per pixel: 5 x 5 gives 6.25, so 6.
            return static_cast<std::int64_t>(static_cast<float>(pixels) * 0.25f);
        case TextureFormat::PVRTC_RGB4:
        case TextureFormat::PVRTC_RGBA4:
        case TextureFormat::ETC_RGB4:
            return static_cast<std::int64_t>(static_cast<float>(pixels) * 0.5f);
        default:
            return pixels * 4;
    }
}

// The match is exact and case-sensitive; `out` is left untouched when nothing matches.
bool TextureFormatFromName(const std::string& name, TextureFormat& out) {
    for (const auto& f : kFormats)
        if (name == f.name) {
            out = f.format;
            return true;
        }
    return false;
}

void Texture2D::SetPixels(int w, int h, std::vector<std::uint8_t> rgba) {
    // The old buffer must leave the counter before it is replaced: going from 16 to 64 bytes
    // subtracts 16, then adds 64.
    Unload();
    width = w;
    height = h;
    pixels_ = std::move(rgba);
    loaded_ = true;
    decodedBytes_ += static_cast<std::int64_t>(pixels_.size());
}

void Texture2D::Unload() {
    decodedBytes_ -= static_cast<std::int64_t>(pixels_.size());
    // Swapping with a temporary gives the memory back, where clear() would keep the capacity. The
    // size is subtracted first, so a repeated call subtracts 0.
    std::vector<std::uint8_t>().swap(pixels_);
    loaded_ = false;
}

}  // namespace engine
