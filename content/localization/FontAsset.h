#pragma once
// Font assets as plain records: which shipped resource a localised font stands for. The text toolkit binds
// them to real glyph data when it draws.
#include <string>

// The engine's font style of a dynamic font.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A dynamic font found among the shipped resources.
struct FontAsset {
    std::string name;          // asset name, e.g. "NotoSans"
    std::string resourcePath;  // resource path without extension
    std::string file;          // the file behind it
};

// A bitmap font of the sprite-atlas toolkit, one per size and retina type.
struct AtlasFontData {
    std::string name;
    int size = 0;
    std::string retinaType;  // "1x", "2x", ...
    std::string resourcePath;
    std::string file;
};
