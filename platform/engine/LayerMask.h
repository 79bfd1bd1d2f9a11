#pragma once
// The engine's table of named render layers (0 to 31): features find their layer by name and draw or cast
// against its mask bit.
#include <string>

namespace engine {

class LayerMask {
public:
    // The layer of that name; -1 for a name the table does not hold.
    static int NameToLayer(const std::string& name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask bit of a named layer; 0 for an unknown name.
    static int GetMask(const std::string& name);
};

}  // namespace engine
