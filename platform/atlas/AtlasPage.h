#pragma once
// Decoding of atlas pages: PNG resources into RGBA8 pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The picture behind a resource path (without extension); nullopt with `error` naming it when it is missing or not a
// valid PNG.
std::optional<DecodedPage> DecodeAtlasPage(const std::string& resourcePath, std::string& error);

}  // namespace engine
