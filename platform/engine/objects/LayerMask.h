#pragma once
// The named render layers of the project (32 slots, bit n of a camera's culling mask for layer n). The table
// is fixed at build time, as a project's layer settings are; unnamed slots answer "" and -1.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    // The layer of that name; -1 for a name not in the table.
    static int NameToLayer(std::string_view name);
    // The name of a layer; "" for an unnamed slot or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
