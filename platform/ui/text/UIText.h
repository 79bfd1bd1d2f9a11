#pragma once
// Headless text layout: UTF-8 decoding, markup stripping, glyph advances and line breaking. The built-in
// metric is a stand-in (half an em for narrow characters, a full em for wide East Asian ones); the renderer
// puts in a shaper over its real fonts, so that what is measured is what is drawn.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace engine::ui::text {

// Code points of UTF-8 text; a malformed byte sequence becomes U+FFFD.
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view text);
// Drops colour and style markup: [RRGGBB], [RRGGBBAA], [-], [b], [i], [u], [s], [c], [sub], [sup], [url=...]
// and their closing tags.
std::u32string StripSymbols(std::u32string_view text);

using AdvanceFunction = std::function<float(char32_t ch, int fontSize, const std::string& font)>;
// Replaces the glyph metric (null restores the built-in one).
void SetAdvanceFunction(AdvanceFunction fn);
float Advance(char32_t ch, int fontSize, const std::string& font);
bool IsWide(char32_t ch);

// Real font metrics.
class Shaper {
public:
    virtual ~Shaper() = default;
    // One advance per code point of `text`, in layout units at `fontSize`: kerning is folded into the
    // earlier character's advance, and a character drawn by another one's glyph gets 0.
    virtual void Advances(std::u32string_view text, int fontSize, const std::string& font, std::vector<float>& out) = 0;
    // The code points of `text` that `font` has no glyph for, each once, in order of appearance.
    virtual void Missing(std::u32string_view text, const std::string& font, std::u32string& out) = 0;
};
// Replaces the metric (null restores the built-in one); text laid out before lays itself out again.
void SetShaper(std::shared_ptr<Shaper> shaper);
Shaper* CurrentShaper();
// Counts changes of the metric (the shaper or the advance function).
unsigned MetricsVersion();

struct Settings {
    std::string font;
    int fontSize = 16;
    int spacingX = 0;
    int spacingY = 0;
    int maxLines = 0;  // 0: no limit
};

struct Layout {
    std::vector<std::u32string> lines;
    float width = 0;
    float height = 0;
    bool fits = true;  // nothing was cut off
};

// Per code point, as the shaper or the advance function gives them.
void Advances(std::u32string_view text, const Settings& s, std::vector<float>& out);
float LineWidth(std::u32string_view line, const Settings& s);
// Breaks the text into lines: at explicit line breaks, and with `wrap` where a line would pass `maxWidth`
// (0: no limit). Lines beyond `maxHeight` (0: no limit) or the settings' line limit are dropped.
Layout Wrap(std::u32string_view text, const Settings& s, float maxWidth, float maxHeight, bool wrap);

}  // namespace engine::ui::text
