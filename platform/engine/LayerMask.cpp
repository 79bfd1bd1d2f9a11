/*
 * Answers layer lookups by walking a small fixed table in order, so a number without an entry,
 * such as 3, has no name.
 */
#include "LayerMask.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Layers 0 to 7 are the engine's own; the game's named layers follow.
constexpr std::array<std::pair<int, const char*>, 7> kLayers{{{0, "Default"},
                                                              {1, "TransparentFX"},
                                                              {2, "Ignore Raycast"},
                                                              {4, "Water"},
                                                              {5, "UI"},
                                                              {20, "HODiffGameLeft"},
                                                              {21, "HODiffGameRight"}}};

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const auto& [layer, n] : kLayers)
        if (name == n) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [l, n] : kLayers)
        if (l == layer) return n;
    return {};
}

// The bit is 1 shifted by the layer number: "UI" is layer 5, so its mask is 32.
int LayerMask::GetMask(const std::string& name) {
    const int layer = NameToLayer(name);
    // The -1 of an unknown name must not reach the shift, as a negative shift count is undefined.
    return layer < 0 ? 0 : 1 << layer;
}

}  // namespace engine
