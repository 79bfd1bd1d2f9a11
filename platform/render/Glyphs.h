#pragma once
// Fonts and their glyphs. Each font file is opened twice over the same bytes: HarfBuzz shapes text with it
// (advances, kerning, ligatures, marks) and FreeType rasterises its glyphs. The default font is the one
// fontconfig picks for Chinese text that also covers Latin; a font name of the localisation tables maps to a
// file registered for it, else to an installed family of that name, else to the default. Coverage bitmaps
// are kept in one glyph atlas per (face, glyph, size), so a warm frame rasterises nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::render {

struct Glyph {
    int width = 0, height = 0;               // bitmap pixels
    int left = 0, top = 0;                   // bitmap offset from the pen: right, and up from the baseline
    float advance = 0;                       // pixels
    const std::uint8_t* coverage = nullptr;  // into the atlas; `stride` bytes per row
    int stride = 0;
    bool missing = false;  // the font has no glyph for the character: this is its missing-glyph box
};

// One glyph of a shaped run, in the font's design units (FontFace::unitsPerEm() to the em).
struct ShapedGlyph {
    std::uint32_t index = 0;    // glyph of the face; 0 is the font's missing-glyph box
    std::uint32_t cluster = 0;  // the first code point it stands for, counted from the run's start
    std::int32_t advance = 0;   // kerning included
    std::int32_t offsetX = 0, offsetY = 0;
};

struct ShapedRun {
    std::vector<ShapedGlyph> glyphs;
    bool missing = false;  // some glyph is the missing-glyph box
};

class GlyphAtlas;

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& file() const { return file_; }
    int index() const { return index_; }  // the face within a font collection
    int unitsPerEm() const { return unitsPerEm_; }
    // Text shaped left to right, split into runs of one script each; kept until the next call.
    const ShapedRun& Shape(std::u32string_view text);
    // The same, shaped afresh into `out` (its memory is reused).
    void ShapeInto(std::u32string_view text, ShapedRun& out);
    // A glyph's bitmap at a size in 1/64 pixels (64 .. 512*64); null when FreeType fails on it.
    const Glyph* Get(std::uint32_t glyph, int size64);
    // The glyph of a character (0: the font has none).
    std::uint32_t GlyphOf(char32_t ch) const;
    // Ascent above the baseline, in pixels at `pixelSize`.
    float Ascent(float pixelSize) const { return pixelSize * ascentShare_; }
    // A design-unit length in 1/64 pixels at `size64`, rounded to nearest.
    std::int64_t To64(std::int32_t units, int size64) const {
        const std::int64_t v = std::int64_t(units) * size64;
        return (v >= 0 ? v + unitsPerEm_ / 2 : v - unitsPerEm_ / 2) / unitsPerEm_;
    }

private:
    friend class GlyphAtlas;
    struct Handles;
    FontFace(GlyphAtlas& atlas, std::string file, int index, std::unique_ptr<Handles> handles);
    GlyphAtlas& atlas_;
    std::string file_;
    int index_ = 0;
    std::unique_ptr<Handles> h_;
    int unitsPerEm_ = 1000;
    float ascentShare_ = 0.88f;
    int currentSize64_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    // Shaped texts; cleared whole when it grows past a bound (labels of a screen are few).
    std::unordered_map<std::u32string, ShapedRun> shaped_;
    std::u32string key_;
};

class GlyphAtlas {
public:
    // The shared atlas. A missing default font is logged once; no glyph then draws.
    static GlyphAtlas& Shared();

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool ready() const { return default_ != nullptr; }
    // The default font's file; empty without one.
    const std::string& fontFile() const;
    FontFace* Default() const { return default_; }
    // The face a font name stands for ("" is the default); the default for a name that resolves to nothing,
    // logged once with the name.
    FontFace* Face(const std::string& font);
    // The file behind a font name. A file that cannot be read is logged with its path, and the name keeps
    // the default font.
    void Register(const std::string& font, const std::string& file);
    // Whether a font name resolves to a face of its own (registered, or an installed family), without logging.
    bool Resolves(const std::string& font);

    // The default face's glyph of a character at a whole pixel size (1..512); null without a font.
    const Glyph* Get(char32_t ch, int pixelSize);
    // The default face's ascent above the baseline, in pixels at `pixelSize`.
    float Ascent(int pixelSize);
    // Distinct glyphs rasterised so far, every face.
    std::size_t glyphCount() const { return glyphCount_; }

private:
    friend class FontFace;
    // A face over a font file, kept; null when the file cannot be opened.
    FontFace* Open(const std::string& file, int index);
    // The face of a name, or null; found ones are kept.
    FontFace* Lookup(const std::string& font);
    // Room in the atlas pages for a bitmap; the pointer stays valid as long as the atlas.
    std::uint8_t* Allocate(int width, int height, int& stride);

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<std::string, FontFace*> byFile_;
    std::map<std::string, FontFace*> byName_;
    std::set<std::string> unresolved_;  // names of no face: the default stands in
    std::set<std::string> reported_;    // names whose fallback was logged
    FontFace* default_ = nullptr;
    std::vector<std::unique_ptr<std::uint8_t[]>> pages_;
    int pageX_ = 0, pageY_ = 0, rowHeight_ = 0;
    std::size_t glyphCount_ = 0;
};

}  // namespace engine::render
