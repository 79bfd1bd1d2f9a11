#pragma once
// What an atlas wrapper resource refers to: a sprite collection or a bitmap font of the sprite-atlas toolkit.
#include <string>

namespace engine {

class AtlasAsset {
public:
    virtual ~AtlasAsset() = default;
};

// A bitmap font: the collection whose sprites are its glyphs.
class AtlasFontAsset : public AtlasAsset {
public:
    std::string name;
    std::string collection;  // resource-table name of its glyph collection
    int size = 0;
};

}  // namespace engine
