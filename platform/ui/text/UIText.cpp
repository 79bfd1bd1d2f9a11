/*
 * Decodes and encodes UTF-8, strips markup, measures characters and breaks text into lines. Wrap
 * splits the text at newlines, passes each paragraph to BreakParagraph when wrapping, applies the
 * line and height limits, then measures the kept lines with LineWidth. Both measure through
 * Advances, which prefers the installed advance function, then the shaper, then the built-in
 * metric. Those two hooks are shared by the whole process, and replacing either raises the version
 * that tells holders of old layouts to measure again.
 */
#include "platform/ui/text/UIText.h"

#include <algorithm>

namespace engine::ui::text {
namespace {
AdvanceFunction& CustomAdvance() {
    static AdvanceFunction fn;
    return fn;
}

std::shared_ptr<Shaper>& TheShaper() {
    static std::shared_ptr<Shaper> shaper;
    return shaper;
}

unsigned& Version() {
    static unsigned version = 1;
    return version;
}

// Combining marks, zero-width space and joiners, the byte order mark and variation selectors take
// no room of their own.
bool IsZeroWidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200D) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsHex(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of a markup tag starting at `i`, or 0 when the text there is not one.
std::size_t TagLength(std::u32string_view t, std::size_t i) {
    if (t[i] != U'[') return 0;
    std::size_t close = t.find(U']', i + 1);
    if (close == std::u32string_view::npos) return 0;
    std::u32string_view body = t.substr(i + 1, close - i - 1);
    const std::size_t len = close - i + 1;
    if (body == U"-") return len;
    // Six or eight hex digits in brackets count as a colour even when they spell a word:
    // "[decade]" is a tag of length 8.
    if ((body.size() == 6 || body.size() == 8) && std::all_of(body.begin(), body.end(), IsHex)) return len;
    static constexpr std::u32string_view tags[] = {U"b", U"i", U"u", U"s", U"c", U"sub", U"sup", U"url"};
    std::u32string_view name = body;
    // A closing tag is matched by its name without the slash, so "[/url]" passes. "[url=]" has
    // nothing after the sign, fails the size test and stays as visible text.
    if (!name.empty() && name[0] == U'/')
        name.remove_prefix(1);
    else if (name.size() > 4 && name.substr(0, 4) == U"url=")
        return len;
    for (auto tag : tags)
        if (name == tag) return len;
    return 0;
}
}  // namespace

std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xE2 >> 4 is 0xE, so
        // two follow. A continuation byte in lead position gives -1.
        int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);  // a stray or truncated sequence
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Smallest code point each length may carry. The overlong pair C0 80 decodes to 0, below
        // 0x80, and is refused.
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so good text after it survives: E2 41 42 gives U+FFFD,
            // 'A', 'B'. The encoded surrogate ED A0 80 therefore gives three U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Encode(std::u32string_view t) {
    std::string out;
    out.reserve(t.size());
    for (char32_t c : t) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u32string StripSymbols(std::u32string_view t) {
    std::u32string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        // Tags are dropped one by one without pairing, so a lone "[/b]" goes too.
        if (std::size_t n = TagLength(t, i)) {
            i += n;
            continue;
        }
        out.push_back(t[i++]);
    }
    return out;
}

void SetAdvanceFunction(AdvanceFunction fn) {
    CustomAdvance() = std::move(fn);
    ++Version();
}

void SetShaper(std::shared_ptr<Shaper> shaper) {
    TheShaper() = std::move(shaper);
    ++Version();
}

// Borrowed pointer: SetShaper drops the reference held here, so do not keep it across that call.
Shaper* CurrentShaper() { return TheShaper().get(); }

unsigned MetricsVersion() { return Version(); }

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float Advance(char32_t ch, int fontSize, const std::string& font) {
    // An installed function decides for zero-width characters too. The shaper is not asked here,
    // so Advances may give another value for the same character.
    if (const auto& fn = CustomAdvance()) return fn(ch, fontSize, font);
    if (IsZeroWidth(ch)) return 0;
    return static_cast<float>(fontSize) * (IsWide(ch) ? 1.f : 0.5f);
}

void Advances(std::u32string_view text, const Settings& s, std::vector<float>& out) {
    if (Shaper* shaper = TheShaper().get(); shaper && !CustomAdvance()) {
        shaper->Advances(text, s.fontSize, s.font, out);
        // Callers index the result by position in the text, so its length is forced to match;
        // entries the shaper did not supply become 0.
        out.resize(text.size());
        return;
    }
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = Advance(text[i], s.fontSize, s.font);
}

namespace {
// Width of advances, with the letter spacing between every two glyphs that advance.
float SumWidth(const float* a, std::size_t n, int spacingX) {
    float w = 0;
    int glyphs = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Characters without an advance earn no spacing: advances 8, 0, 8 with spacing 2 give 18,
        // not 20.
        if (a[i] <= 0) continue;
        w += a[i];
        ++glyphs;
    }
    if (glyphs > 1) w += static_cast<float>(spacingX * (glyphs - 1));
    return w;
}

std::vector<float>& Scratch() {
    // Reused to save allocations; the next LineWidth on the same thread overwrites it.
    thread_local std::vector<float> advances;
    return advances;
}
}  // namespace

float LineWidth(std::u32string_view line, const Settings& s) {
    std::vector<float>& a = Scratch();
    Advances(line, s, a);
    return SumWidth(a.data(), a.size(), s.spacingX);
}

namespace {
void TrimSpaces(std::u32string& line, bool front) {
    if (front) {
        std::size_t n = 0;
        while (n < line.size() && line[n] == U' ') ++n;
        line.erase(0, n);
    } else {
        while (!line.empty() && line.back() == U' ') line.pop_back();
    }
}

// Greedy breaking of one paragraph: at the last space or wide character that keeps the line in width,
// else between characters. The paragraph is measured once; a line's width is the sum of its characters'.
void BreakParagraph(std::u32string_view para, const Settings& s, float maxWidth, std::vector<std::u32string>& out) {
    std::vector<float> advances;
    Advances(para, s, advances);
    std::size_t start = 0;                       // the current line is [start, i]
    std::size_t breakAt = std::u32string::npos;  // index in `para` where the line may end
    float width = 0;
    int glyphs = 0;
    // Must count spacing as SumWidth does, or lines would break at a width other than the one
    // LineWidth reports.
    auto add = [&](std::size_t i) {
        if (advances[i] <= 0) return;
        width += advances[i] + (glyphs > 0 ? static_cast<float>(s.spacingX) : 0.f);
        ++glyphs;
    };
    for (std::size_t i = 0; i < para.size(); ++i) {
        const char32_t c = para[i];
        // A line may end before a wide character. This is noted before the width test, so a wide
        // character that overflows can itself move to the next line.
        if (IsWide(c) && i > start) breakAt = i;
        add(i);
        if (c == U' ') breakAt = i + 1;
        // A line's first character stays even if it alone is too wide.
        if (i > start && width > maxWidth) {
            std::size_t end = i, rest = i;  // between characters
            // With 8 per character and maxWidth 32, "ab cd" reaches 40 at 'd'; breakAt is 3, so
            // "ab " is cut and trimmed, and "cd" starts the next line. If the overflowing
            // character is a space, breakAt is i + 1 and the line ends at i, which keeps the word
            // before it whole.
            if (breakAt != std::u32string::npos && breakAt > start && breakAt < i + 1) end = rest = breakAt;
            std::u32string line(para.substr(start, end - start));
            TrimSpaces(line, false);
            out.push_back(std::move(line));
            start = rest;
            while (start <= i && para[start] == U' ') ++start;
            breakAt = std::u32string::npos;
            width = 0;
            glyphs = 0;
            // `i` does not move back, so the characters carried over to the new line are counted
            // again here.
            for (std::size_t k = start; k <= i; ++k) add(k);
        }
    }
    // Runs for an empty paragraph too, which keeps blank lines.
    out.emplace_back(para.substr(start));
}
}  // namespace

Layout Wrap(std::u32string_view text, const Settings& s, float maxWidth, float maxHeight, bool wrap) {
    Layout out;
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // Runs at least once: empty text gives one empty line, and a trailing newline adds one.
    while (true) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string_view para =
            text.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
        if (wrap && maxWidth > 0)
            BreakParagraph(para, s, maxWidth, lines);
        else
            lines.emplace_back(para);
        if (nl == std::u32string_view::npos) break;
        start = nl + 1;
    }
    const float lineHeight = static_cast<float>(s.fontSize);
    for (auto& l : lines) {
        const bool overLimit = s.maxLines > 0 && static_cast<int>(out.lines.size()) >= s.maxLines;
        // Height if this line is taken: a third line at size 16 and spacing 2 needs 3 * 16 + 2 * 2
        // = 52.
        const float h = static_cast<float>(out.lines.size() + 1) * lineHeight +
                        static_cast<float>(out.lines.size()) * static_cast<float>(s.spacingY);
        // The first line is kept even when too tall; only `fits` reports it. The 0.001 absorbs
        // float rounding.
        if (overLimit || (maxHeight > 0 && h > maxHeight + 0.001f && !out.lines.empty())) {
            out.fits = false;
            break;
        }
        if (maxHeight > 0 && h > maxHeight + 0.001f) out.fits = false;
        out.lines.push_back(std::move(l));
    }
    for (auto& l : out.lines) {
        // Measured afresh, as trimming and kerning across a break can change the width found while
        // breaking.
        const float w = LineWidth(l, s);
        out.width = std::max(out.width, w);
        if (maxWidth > 0 && w > maxWidth + 0.001f) out.fits = false;
    }
    const auto n = static_cast<float>(out.lines.size());
    out.height = n > 0 ? n * lineHeight + (n - 1) * static_cast<float>(s.spacingY) : 0;
    return out;
}

}  // namespace engine::ui::text
