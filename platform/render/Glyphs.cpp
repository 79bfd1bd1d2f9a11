/*
 * Turns font names into faces, text into positioned glyphs and glyphs into coverage bitmaps.
 * GlyphAtlas finds and owns the faces, remembering failures as well as successes, and each
 * FontFace caches its shaped texts and rasterised glyphs. FontFace::Get takes space from the atlas
 * that owns the face, so bitmaps of all faces share the same pages. Shaping works in design units,
 * independent of size; only rasterising needs a pixel size.
 */
#include "platform/render/Glyphs.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/base/Log.h"

namespace engine::render {
namespace {
// Pages are square with one byte per pixel, so each takes 1 MiB; a bitmap larger than a page in
// either direction is not stored.
constexpr int kPageSide = 1024;
constexpr std::size_t kShapedTexts = 4096;

// The installed font file that fontconfig matches for `pattern`, and its face index in a collection. With
// `family`, only a font of exactly that family will do (fontconfig falls back to anything); without, one
// that has Chinese and Latin characters.
bool FindFont(const char* pattern, const char* family, std::string& file, int& index) {
    // A private configuration, given back at once: the font file is all that is kept.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!p) {
        FcConfigDestroy(config);
        return false;
    }
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, p, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            if (family) {
                FcChar8* name = nullptr;
                // A font can list several family names, for instance in different languages; any
                // of them may match, ignoring case.
                for (int i = 0; !found && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
                    found = strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
            } else {
                FcCharSet* chars = nullptr;
                // One Chinese character and one Latin letter serve as samples for the coverage of
                // both scripts.
                found = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                        FcCharSetHasChar(chars, 0x4e2d) && FcCharSetHasChar(chars, 'A');
            }
        }
        if (found) {
            // `path` points into `match`, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(p);
    FcConfigDestroy(config);
    return found;
}

// Spaces, digits, most punctuation and combining marks fall here; they join the run around them
// instead of starting one.
bool ScriptNeutral(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// One buffer per thread, reused by each shaping call. The caller must not destroy it, and its
// contents last only until the next use.
hb_buffer_t* ShapingBuffer() {
    thread_local struct Buffer {
        hb_buffer_t* b = hb_buffer_create();
        ~Buffer() { hb_buffer_destroy(b); }
    } buffer;
    return buffer.b;
}
}  // namespace

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    // The face must go before the library that made it.
    ~Handles() {
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// `handles` must already hold an open face, as its metrics are read at once. An ascender of 880 in
// an em of 1000 gives a share of 0.88; a face without a positive ascender keeps the default share.
FontFace::FontFace(GlyphAtlas& atlas, std::string file, int index, std::unique_ptr<Handles> handles)
    : atlas_(atlas), file_(std::move(file)), index_(index), h_(std::move(handles)) {
    unitsPerEm_ = std::max(1, int(h_->face->units_per_EM));
    if (h_->face->ascender > 0) ascentShare_ = float(h_->face->ascender) / float(unitsPerEm_);
}

FontFace::~FontFace() = default;

std::uint32_t FontFace::GlyphOf(char32_t ch) const { return FT_Get_Char_Index(h_->face, FT_ULong(ch)); }

const ShapedRun& FontFace::Shape(std::u32string_view text) {
    // The key is a member so that a lookup can reuse its memory instead of building a new string
    // each time.
    key_.assign(text);
    if (auto it = shaped_.find(key_); it != shaped_.end()) return it->second;
    // Clearing comes before the insert, so the run returned now survives, but references from
    // earlier calls do not.
    if (shaped_.size() >= kShapedTexts) shaped_.clear();
    ShapedRun run;
    ShapeInto(text, run);
    return shaped_.emplace(key_, std::move(run)).first->second;
}

void FontFace::ShapeInto(std::u32string_view text, ShapedRun& run) {
    run.glyphs.clear();
    run.missing = false;
    hb_buffer_t* buffer = ShapingBuffer();
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const auto* codes = reinterpret_cast<const std::uint32_t*>(text.data());
    const int n = int(text.size());
    // One script per shaping call: a font's kerning and forms are looked up by script.
    auto shape = [&](int start, int end, hb_script_t script) {
        if (end <= start) return;
        hb_buffer_clear_contents(buffer);
        // The whole text is passed with a range, so HarfBuzz sees the neighbours as context and
        // clusters count from the start of the text, not of the run.
        hb_buffer_add_utf32(buffer, codes, n, unsigned(start), end - start);
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        // A text of neutral characters alone, such as "123", is shaped as Latin.
        hb_buffer_set_script(buffer, ScriptNeutral(script) ? HB_SCRIPT_LATIN : script);
        hb_shape(h_->font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            run.glyphs.push_back(
                {info[i].codepoint, info[i].cluster, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset});
            // After shaping, `codepoint` holds a glyph index, and 0 means the font has none.
            run.missing |= info[i].codepoint == 0;
        }
    };
    int start = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    // A run ends only where a second real script begins. In "ab 中" the space stays with the Latin,
    // so 0..3 is shaped as Latin and 3..4 as Han. Leading neutral characters join the first real
    // script.
    for (int i = 0; i < n; ++i) {
        const hb_script_t s = hb_unicode_script(unicode, text[std::size_t(i)]);
        if (ScriptNeutral(s) || s == script) continue;
        if (!ScriptNeutral(script)) {
            shape(start, i, script);
            start = i;
        }
        script = s;
    }
    // Shapes the last run; for an empty text the range is empty and nothing happens.
    shape(start, n, script);
}

const Glyph* FontFace::Get(std::uint32_t glyph, int size64) {
    size64 = std::clamp(size64, 64, 512 * 64);
    // Glyph in the high half, size in the low half. The size is clamped first, so out-of-range
    // requests share the entry of the nearest limit.
    const std::uint64_t key = std::uint64_t(glyph) << 32 | std::uint64_t(size64);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // The size is state of the FreeType face, set only when it differs from the last one. At 72
    // dpi a point is a pixel, so `size64` is in 1/64 pixels: 1024 is 16 pixels.
    if (currentSize64_ != size64) {
        if (FT_Set_Char_Size(h_->face, 0, FT_F26Dot6(size64), 72, 72) != 0) return nullptr;
        currentSize64_ = size64;
    }
    Glyph g;
    g.missing = glyph == 0;
    // Light hinting moves outlines only vertically, so the shapes keep the advances HarfBuzz gives.
    if (FT_Load_Glyph(h_->face, glyph, FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Render_Glyph(h_->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = h_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = float(slot->advance.x) / 64.f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        const int w = int(bm.width), h = int(bm.rows);
        // A space has an empty bitmap: it keeps its advance, and `coverage` stays null.
        if (w > 0 && h > 0 && w <= kPageSide && h <= kPageSide && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::uint8_t* at = atlas_.Allocate(w, h, g.stride);
            // Copied row by row, since the row lengths of the two bitmaps differ and the slot is
            // overwritten by the next glyph loaded.
            for (int y = 0; y < h; ++y)
                std::memcpy(at + std::size_t(y) * std::size_t(g.stride), bm.buffer + std::ptrdiff_t(y) * bm.pitch,
                            std::size_t(w));
            g.width = w;
            g.height = h;
            g.coverage = at;
        }
    }
    ++atlas_.glyphCount_;
    // Stored even when loading failed, then without coverage, so it is not tried again. Nodes of
    // an unordered_map do not move on rehash and none is erased, so the pointer lasts as long as
    // the face.
    return &glyphs_.emplace(key, g).first->second;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    std::string file;
    int index = 0;
    // On failure `default_` stays null, which ready() reports and Get answers with null.
    if (!FindFont("sans-serif:lang=zh-cn", nullptr, file, index)) {
        Debug::LogError("Font not found: no installed font has both Chinese and Latin glyphs (sans-serif:lang=zh-cn)");
        return;
    }
    default_ = Open(file, index);
    if (!default_) Debug::LogError("Font file cannot be read: " + file + "; no text is drawn");
}

GlyphAtlas::~GlyphAtlas() = default;

const std::string& GlyphAtlas::fontFile() const {
    // Gives the returned reference something lasting to point to when there is no font.
    static const std::string none;
    return default_ ? default_->file() : none;
}

FontFace* GlyphAtlas::Open(const std::string& file, int index) {
    const std::string key = file + "#" + std::to_string(index);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    auto h = std::make_unique<FontFace::Handles>();
    FontFace* face = nullptr;
    // Each step runs only if the one before succeeded; on failure `h` releases whatever was
    // opened.
    if (FT_Init_FreeType(&h->library) == 0 && FT_New_Face(h->library, file.c_str(), index, &h->face) == 0 &&
        FT_IS_SCALABLE(h->face)) {
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
        if (blob) {
            hb_face_t* hbFace = hb_face_create(blob, unsigned(index));
            h->font = hb_font_create(hbFace);  // design units: scaled to a size when drawn
            // HarfBuzz counts references: the font keeps the face and the face keeps the blob, so
            // only the local references are dropped here.
            hb_face_destroy(hbFace);
            hb_blob_destroy(blob);
            // Plain `new`, because the constructor is private and make_unique cannot reach it.
            faces_.push_back(std::unique_ptr<FontFace>(new FontFace(*this, file, index, std::move(h))));
            face = faces_.back().get();
        }
    }
    // A null is stored as well, so an unreadable file is tried only once per index.
    byFile_[key] = face;
    return face;
}

void GlyphAtlas::Register(const std::string& font, const std::string& file) {
    if (FontFace* face = Open(file, 0)) {
        byName_[font] = face;
        // The name may have failed in an earlier Lookup; a successful registration overrides that.
        unresolved_.erase(font);
        return;
    }
    // Logged here with the path; the name is not reported again as merely unknown.
    Debug::LogError("Font " + font + ": " + file + " cannot be read; the default font " + fontFile() + " stands in");
    // Drops any face the name had before; listing it as unresolved then keeps Lookup from
    // searching the installed fonts.
    byName_.erase(font);
    unresolved_.insert(font);
    reported_.insert(font);
}

// Registered names win over installed families. Both outcomes are remembered, so fontconfig, which
// is slow to load, is not asked again for the same name.
FontFace* GlyphAtlas::Lookup(const std::string& font) {
    if (auto it = byName_.find(font); it != byName_.end()) return it->second;
    if (unresolved_.count(font)) return nullptr;
    std::string file;
    int index = 0;
    FontFace* face = nullptr;
    if (FindFont(font.c_str(), font.c_str(), file, index) && !(face = Open(file, index)))
        Debug::LogError("Font file cannot be read: " + file + " (font " + font + ")");
    if (face)
        byName_[font] = face;
    else
        unresolved_.insert(font);
    return face;
}

bool GlyphAtlas::Resolves(const std::string& font) { return font.empty() ? ready() : Lookup(font) != nullptr; }

FontFace* GlyphAtlas::Face(const std::string& font) {
    if (font.empty()) return default_;
    if (FontFace* face = Lookup(font)) return face;
    // insert reports true only for a new name, which limits the message to one per name.
    if (reported_.insert(font).second)
        Debug::LogError("Font not found: " + font + "; the default font " + fontFile() + " stands in");
    return default_;
}

// Fills pages in rows from left to right, each row as high as its tallest bitmap. Neither `w` nor
// `h` may exceed the page side, which Get checks. A 10x12 bitmap at (0,0) puts the next at x = 11,
// and the row after starts at y = 13 if nothing taller joins.
std::uint8_t* GlyphAtlas::Allocate(int w, int h, int& stride) {
    if (pages_.empty() || pageX_ + w > kPageSide) {
        pageX_ = 0;
        pageY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (pages_.empty() || pageY_ + h > kPageSide) {
        // Older pages are kept and never moved, so pointers into them hold. New pages start
        // zeroed, which leaves the one-pixel gaps between bitmaps empty.
        pages_.push_back(std::make_unique<std::uint8_t[]>(std::size_t(kPageSide) * kPageSide));
        pageX_ = pageY_ = rowHeight_ = 0;
    }
    std::uint8_t* at = pages_.back().get() + std::size_t(pageY_) * kPageSide + std::size_t(pageX_);
    stride = kPageSide;
    pageX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h + 1);
    return at;
}

const Glyph* GlyphAtlas::Get(char32_t ch, int pixelSize) {
    if (!default_) return nullptr;
    // A character the font lacks maps to glyph 0, so its missing-glyph box is returned. Whole
    // pixels become 1/64 units: 16 gives 1024.
    return default_->Get(default_->GlyphOf(ch), std::clamp(pixelSize, 1, 512) * 64);
}

float GlyphAtlas::Ascent(int pixelSize) {
    return default_ ? default_->Ascent(float(std::clamp(pixelSize, 1, 512))) : float(pixelSize);
}

}  // namespace engine::render
