#pragma once
// What the PNG fuzz target does with one input: decoding may refuse it but never crashes or reads outside
// the input; a decoded picture encodes again and that encoding decodes to the same pixels.
#include <cstdint>
#include <span>

#include "platform/image/Png.h"

namespace fuzz_png {

inline bool RunPng(const std::uint8_t* data, std::size_t size) {
    using namespace engine::image;
    const auto image = DecodePng(std::span(data, size));
    if (!image) return true;
    if (image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4) return false;
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(*image, bytes)) return false;
    const auto again = DecodePng(bytes);
    return again && again->width == image->width && again->height == image->height && again->rgba == image->rgba;
}

}  // namespace fuzz_png
