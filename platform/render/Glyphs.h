#pragma once
// Glyphs rasterised with FreeType from one font that holds both the Latin and the Chinese characters,
// found through fontconfig. Coverage bitmaps are kept in a glyph atlas, one per (character, pixel size),
// so a warm frame rasterises nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct Glyph {
    int width = 0, height = 0;               // bitmap pixels
    int left = 0, top = 0;                   // bitmap offset from the pen: right, and up from the baseline
    float advance = 0;                       // pixels
    const std::uint8_t* coverage = nullptr;  // into the atlas; `stride` bytes per row
    int stride = 0;
    bool missing = false;  // the font has no glyph for the character
};

class GlyphAtlas {
public:
    // The shared atlas over the font fontconfig picks for Chinese and Latin text ("Noto Sans CJK" where
    // installed). A missing font is logged once; no glyph then draws.
    static GlyphAtlas& Shared();

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool ready() const;
    const std::string& fontFile() const { return fontFile_; }
    // The glyph at a pixel size (1..512); null when no font is loaded.
    const Glyph* Get(char32_t ch, int pixelSize);
    // Ascent above the baseline and the line height, in pixels at `pixelSize`.
    float Ascent(int pixelSize);
    // Distinct glyphs rasterised so far.
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Face;
    bool SetSize(int pixelSize);
    std::unique_ptr<Face> face_;
    std::string fontFile_;
    int currentSize_ = 0;
    // Bitmaps live in fixed pages so that the pointers handed out stay valid.
    std::vector<std::unique_ptr<std::uint8_t[]>> pages_;
    int pageX_ = 0, pageY_ = 0, rowHeight_ = 0;
    std::map<std::uint64_t, Glyph> glyphs_;
    std::map<int, float> ascents_;
};

}  // namespace engine::render
