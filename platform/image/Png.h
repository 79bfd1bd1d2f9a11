#pragma once
// PNG pictures in and out, through libpng. Decoding is meant for untrusted bytes: it refuses pictures larger
// than kMaxPngSide on a side and headers whose pixel count the compressed data cannot hold, and reads only
// inside the given buffer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::image {

// RGBA8, top row first, straight (not premultiplied) alpha.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

inline constexpr int kMaxPngSide = 8192;

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);
// Any colour type and bit depth decodes to RGBA8; the output is always 8-bit RGBA.
bool EncodePng(const Image& image, std::vector<std::uint8_t>& out, std::string* error = nullptr);
// Replaces the file atomically.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine::image
