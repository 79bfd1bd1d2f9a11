#include "platform/render/Glyphs.h"

#include <algorithm>
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/base/Log.h"

namespace engine::render {
namespace {
constexpr int kPageSide = 1024;

// The installed font file for Chinese text that also covers Latin, and its face index in a collection.
bool FindFont(std::string& file, int& index) {
    // A private configuration, given back at once: the font file is all that is kept.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) {
        FcConfigDestroy(config);
        return false;
    }
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        FcCharSet* chars = nullptr;
        // Only a font that really has Chinese characters will do; fontconfig falls back to anything.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, 0x4e2d) &&
            FcCharSetHasChar(chars, 'A')) {
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}
}  // namespace

struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    int index = 0;
    if (!FindFont(fontFile_, index)) {
        Debug::LogError("Font not found: no installed font has both Chinese and Latin glyphs (sans-serif:lang=zh-cn)");
        return;
    }
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, fontFile_.c_str(), index, &face->face) != 0) {
        Debug::LogError("Font not found: " + fontFile_ + " cannot be opened");
        return;
    }
    face_ = std::move(face);
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::ready() const { return face_ != nullptr; }

bool GlyphAtlas::SetSize(int pixelSize) {
    if (!face_) return false;
    if (currentSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face_->face, 0, FT_UInt(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

float GlyphAtlas::Ascent(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = ascents_.find(pixelSize); it != ascents_.end()) return it->second;
    if (!SetSize(pixelSize)) return float(pixelSize);
    const float ascent = float(face_->face->size->metrics.ascender) / 64.f;
    ascents_[pixelSize] = ascent;
    return ascent;
}

const Glyph* GlyphAtlas::Get(char32_t ch, int pixelSize) {
    if (!face_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = std::uint64_t(ch) << 16 | std::uint64_t(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    Glyph g;
    if (!SetSize(pixelSize)) return nullptr;
    const FT_UInt index = FT_Get_Char_Index(face_->face, FT_ULong(ch));
    g.missing = index == 0;
    if (FT_Load_Glyph(face_->face, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face_->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = float(slot->advance.x) / 64.f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        const int w = int(bm.width), h = int(bm.rows);
        if (w > 0 && h > 0 && w <= kPageSide && h <= kPageSide && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            if (pages_.empty() || pageX_ + w > kPageSide) {
                pageX_ = 0;
                pageY_ += rowHeight_;
                rowHeight_ = 0;
            }
            if (pages_.empty() || pageY_ + h > kPageSide) {
                pages_.push_back(std::make_unique<std::uint8_t[]>(std::size_t(kPageSide) * kPageSide));
                pageX_ = pageY_ = rowHeight_ = 0;
            }
            std::uint8_t* at = pages_.back().get() + std::size_t(pageY_) * kPageSide + std::size_t(pageX_);
            for (int y = 0; y < h; ++y)
                std::memcpy(at + std::size_t(y) * kPageSide, bm.buffer + std::ptrdiff_t(y) * bm.pitch, std::size_t(w));
            g.width = w;
            g.height = h;
            g.coverage = at;
            g.stride = kPageSide;
            pageX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h + 1);
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::render
