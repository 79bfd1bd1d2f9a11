/*
 * Translates between layer names, layer numbers and bit masks by scanning one small fixed table.
 */
#include "platform/engine/objects/LayerMask.h"

namespace engine {
namespace {
// Slots 0-7 are the engine's own; the project's layers follow, one per line.
struct Named {
    int layer;
    std::string_view name;
};
// clang-format off
constexpr Named kNames[] = {
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {9, "SelectionOutline"},
    {10, "Screenshot"},
    {20, "HODiffGameLeft"},
    {21, "HODiffGameRight"},
};
// clang-format on
}  // namespace

// Matching is exact and case-sensitive; -1 stands for an empty or unknown name.
int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (const Named& n : kNames)
        if (n.name == name) return n.layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const Named& n : kNames)
        if (n.layer == layer) return std::string(n.name);
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Each known name sets the bit of its layer: "Water" (4) and "UI" (5) give 16 | 32 = 48.
    // Unknown names are skipped, since shifting by -1 is undefined.
    int mask = 0;
    for (std::string_view n : names)
        if (const int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
