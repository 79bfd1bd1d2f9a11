#pragma once
// A picture as the headless toolkit keeps it: a name, a size in pixels and, when decoded, its RGBA bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes when decoded, else empty
};

}  // namespace engine::ui
