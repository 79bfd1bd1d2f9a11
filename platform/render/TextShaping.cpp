#include "platform/render/TextShaping.h"

#include <algorithm>
#include <memory>

#include "platform/render/Glyphs.h"
#include "platform/ui/text/UIText.h"

namespace engine::render {
namespace {

// Characters that never need a glyph of their own: controls, joiners, selectors and marks the font may draw
// on their base.
bool NeedsNoGlyph(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || (c >= 0x200b && c <= 0x200f) || c == 0xfeff ||
           (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0x0300 && c <= 0x036f);
}

class ShapedMetrics : public ui::text::Shaper {
public:
    void Advances(std::u32string_view text, int fontSize, const std::string& font, std::vector<float>& out) override {
        out.assign(text.size(), 0.f);
        FontFace* face = GlyphAtlas::Shared().Face(font);
        if (!face) {
            // No font at all: the stand-in keeps layout going.
            for (std::size_t i = 0; i < text.size(); ++i)
                out[i] = float(fontSize) * (ui::text::IsWide(text[i]) ? 1.f : 0.5f);
            return;
        }
        const float scale = float(fontSize) / float(face->unitsPerEm());
        for (const ShapedGlyph& g : face->Shape(text).glyphs)
            if (g.cluster < out.size()) out[g.cluster] += float(g.advance) * scale;
    }

    void Missing(std::u32string_view text, const std::string& font, std::u32string& out) override {
        FontFace* face = GlyphAtlas::Shared().Face(font);
        for (char32_t c : text) {
            if (NeedsNoGlyph(c) || (face && face->GlyphOf(c) != 0)) continue;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    }
};

}  // namespace

void UseShapedText() {
    if (dynamic_cast<ShapedMetrics*>(ui::text::CurrentShaper())) return;
    ui::text::SetShaper(std::make_shared<ShapedMetrics>());
}

}  // namespace engine::render
