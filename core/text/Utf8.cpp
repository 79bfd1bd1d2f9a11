/*
 * Decodes, encodes and case-maps UTF-8, and recognises decimal digits. Decode is the base: Units
 * and MapText walk the text by the length it returns, which is at least 1, so both loops end. Case
 * mapping goes through small tables of ranges and pairs, and Append writes the mapped code point
 * back as bytes.
 */
#include "core/text/Utf8.h"

#include <algorithm>
#include <array>

// Needs pos < s.size(), as the first byte is read unchecked.
Utf8::Unit Utf8::Decode(std::string_view s, std::size_t pos) {
    Unit u;
    const auto c = static_cast<unsigned char>(s[pos]);
    // From here on each early return describes one stray byte: its raw value, length 1, not valid.
    // cp and len change only once the whole sequence has passed.
    u.cp = c;
    if (c < 0x80) {
        u.valid = true;
        return u;
    }
    std::size_t n;
    char32_t cp;
    // n is the number of continuation bytes. C0 and C1 could only start overlong forms, and F5 and
    // above would exceed U+10FFFF, so they count as stray, like a lone continuation byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 3;
        cp = c & 0x07;
    } else {
        return u;
    }
    // pos + n is the index of the last byte needed; a sequence cut off by the end of the text is
    // not read.
    if (pos + n >= s.size()) return u;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    for (std::size_t k = 1; k <= n; ++k) {
        const auto cc = static_cast<unsigned char>(s[pos + k]);
        if ((cc & 0xC0) != 0x80) return u;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return u;
    u.cp = cp;
    u.len = n + 1;
    u.valid = true;
    return u;
}

// The inverse of Decode for a valid code point: 0x20AC gives E2 82 AC. The value itself is not
// checked here.
void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Utf8::Units(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = Decode(s, i).len;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

namespace {

// Case pairs laid out as upper, lower, upper, lower ... over [first, last].
struct AlternatingRange {
    char32_t first, last;
    // Tells which parity is the capital: 0x0100 is even and lowers to 0x0101, while 0x0139 is odd
    // and lowers to 0x013A. A wrong flag would swap the cases of the whole range.
    bool upperIsEven;
};
constexpr std::array<AlternatingRange, 16> kAlternating{{
    {0x0100, 0x012F, true},
    {0x0132, 0x0137, true},
    {0x0139, 0x0148, false},
    {0x014A, 0x0177, true},
    {0x0179, 0x017E, false},
    {0x01CD, 0x01DC, false},
    {0x01DE, 0x01EF, true},
    {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},
    {0x0246, 0x024F, true},
    {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true},
    {0x04C1, 0x04CE, false},
    {0x04D0, 0x052F, true},
    {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
}};

// Blocks where lower = upper + delta.
struct ShiftedRange {
    char32_t upperFirst, upperLast;
    // Applies to upperFirst through upperLast, both included; ToUpper finds the lower-case block
    // by adding it to both bounds.
    char32_t delta;
};
constexpr std::array<ShiftedRange, 12> kShifted{{
    {0x0041, 0x005A, 0x20},
    {0x00C0, 0x00D6, 0x20},
    {0x00D8, 0x00DE, 0x20},
    {0x0388, 0x038A, 0x25},
    {0x038E, 0x038F, 0x3F},
    {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20},
    {0x0400, 0x040F, 0x50},
    {0x0410, 0x042F, 0x20},
    {0x0531, 0x0556, 0x30},
    {0xFF21, 0xFF3A, 0x20},
    {0x0386, 0x0386, 0x26},
}};

// Lone pairs (upper, lower) outside the regular blocks.
constexpr std::array<std::pair<char32_t, char32_t>, 4> kSingles{{
    {0x0178, 0x00FF},
    {0x038C, 0x03CC},
    {0x04C0, 0x04CF},
    {0x0130, 0x0069},
}};

}  // namespace

char32_t Utf8::ToLower(char32_t cp) {
    for (const auto& r : kShifted)
        if (cp >= r.upperFirst && cp <= r.upperLast) return cp + r.delta;
    for (const auto& r : kAlternating)
        if (cp >= r.first && cp <= r.last) return ((cp % 2 == 0) == r.upperIsEven) ? cp + 1 : cp;
    for (const auto& [up, low] : kSingles)
        if (cp == up) return low;
    return cp;
}

char32_t Utf8::ToUpper(char32_t cp) {
    // The shifted blocks must come before the lone pairs: 0x0069 becomes 0x0049 here and never
    // reaches the pair 0x0130, 0x0069, which therefore works only towards lower case.
    for (const auto& r : kShifted)
        if (cp >= r.upperFirst + r.delta && cp <= r.upperLast + r.delta) return cp - r.delta;
    for (const auto& r : kAlternating)
        if (cp >= r.first && cp <= r.last) return ((cp % 2 == 0) == r.upperIsEven) ? cp : cp - 1;
    for (const auto& [up, low] : kSingles)
        if (cp == low) return up;
    // One-way mappings: lowering the capital gives the ordinary letter, so 0x03C2 goes to 0x03A3
    // and returns as 0x03C3.
    switch (cp) {
        case 0x00B5: return 0x039C;  // micro sign
        case 0x0131: return 0x0049;  // dotless i
        case 0x017F: return 0x0053;  // long s
        case 0x03C2: return 0x03A3;  // final sigma
        default: return cp;
    }
}

namespace {
template <typename Map>
std::string MapText(std::string_view s, Map map) {
    std::string out;
    // Only a first estimate: the result can be shorter, as when two-byte 0x0130 becomes a one-byte
    // i.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto u = Utf8::Decode(s, i);
        if (u.valid)
            Utf8::Append(out, map(u.cp));
        else
            out += s[i];
        i += u.len;
    }
    return out;
}
}  // namespace

std::string Utf8::ToUpper(std::string_view s) { return MapText(s, [](char32_t c) { return ToUpper(c); }); }
std::string Utf8::ToLower(std::string_view s) { return MapText(s, [](char32_t c) { return ToLower(c); }); }

bool Utf8::IsDecimalDigit(char32_t cp) {
    static constexpr std::array<char32_t, 37> kZeros{
        0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
        0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
        0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};
    // The table must stay sorted for this search. The entry before the one found is the nearest
    // zero at or below cp: 0x0665 finds 0x0660, distance 5, a digit; 0x003A is 10 past 0x0030 and
    // is not. Below 0x0030 there is no such entry.
    auto it = std::upper_bound(kZeros.begin(), kZeros.end(), cp);
    return it != kZeros.begin() && cp - *(it - 1) < 10;
}
