/*
 * Cuts, joins, compares and converts text held as UTF-8 bytes, and fills numbered placeholders in
 * patterns. The functions keep no state between calls. IsValidUtf8 and Utf8ToUtf16 decode by the
 * same rules, but the first refuses bad input while the second replaces it, so a change to what
 * counts as valid belongs in both. Trimming and case mapping work on single bytes through the C
 * locale.
 */
#include "Strings.h"

#include <algorithm>
#include <cctype>

namespace engine::str {

// substr cuts the count to what is there, so an `s` shorter than the prefix compares unequal
// instead of failing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first: the unsigned subtraction would wrap for a longer suffix and
    // substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string Trim(std::string_view s) {
    // std::isspace is undefined for negative values, which bytes above 0x7F become where char is
    // signed; hence the unsigned char.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::string ToLower(std::string_view s) {
    std::string r(s);
    // In the default C locale only A to Z change, so the bytes of multi-byte UTF-8 characters pass
    // through intact.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

std::string ToUpper(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "a,,b" gives "a", "", "b", or just "a", "b" with skipEmpty. Empty input gives one empty string,
// or an empty list with skipEmpty.
std::vector<std::string> Split(std::string_view s, char sep, bool skipEmpty) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = s.find(sep, start);
        std::string_view part = s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        if (!(skipEmpty && part.empty())) out.emplace_back(part);
        if (pos == std::string_view::npos) break;
        // After a trailing separator this equals s.size(), which substr still accepts, so "a,"
        // ends with an empty part.
        start = pos + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string r;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) r += sep;
        r += parts[i];
    }
    return r;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position, so the loop below would not end.
    if (from.empty()) return s;
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Stepping over the inserted text keeps it from being searched again; replacing "a" with
        // "aa" would otherwise run forever.
        pos += to.size();
    }
    return s;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte calls for, or -1 when the byte
        // cannot start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
        // U+10FFFF.
        if (n < 0 || (n == 1 && c < 0xC2) || c > 0xF4) return false;
        if (n > 0 && i + static_cast<std::size_t>(n) >= s.size()) return false;
        unsigned cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses values that fit a shorter form (E0 80 80 decodes to 0), values past the Unicode
        // range and UTF-16 surrogates.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: a sequence of one to three bytes gives one unit, four bytes give two,
    // and a bad byte gives one.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        unsigned cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        ok = ok && !(n == 1 && cp < 0x80) && !(n == 2 && cp < 0x800) && !(n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) &&
             !(cp >= 0xD800 && cp <= 0xDFFF);
        // Only one byte is skipped, so decoding picks up again at the next possible lead byte. A
        // cut-off E2 82 therefore gives two U+FFFD.
        if (!ok) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, whose upper and lower ten bits make the pair D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(n) + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned cp = s[i];
        // A high surrogate counts only with a low one right after it. Any other surrogate becomes
        // U+FFFD, so the output is always valid UTF-8.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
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
    return out;
}

// Builds the whole converted string to count it; a character above U+FFFF counts as two and each
// bad byte as one.
std::size_t Utf16Length(std::string_view s) { return Utf8ToUtf16(s).size(); }

int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
    // Surrogates sort below U+E000 to U+FFFF, so this is not code point order: U+1F600 comes
    // before U+FF01.
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Digits up to the closing brace, at most nine of them so the index cannot overflow.
        std::size_t j = i + 1, index = 0;
        while (j < pattern.size() && j - i <= 9 && pattern[j] >= '0' && pattern[j] <= '9')
            index = index * 10 + static_cast<std::size_t>(pattern[j++] - '0');
        // Needs at least one digit, the closing brace and an existing argument. Inserted arguments
        // are not scanned again, so a "{1}" inside one stays as text.
        if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
            out += args[index];
            i = j + 1;
        } else {
            // Only the brace is copied and scanning resumes right behind it, so "{{0}}" with the
            // argument "x" gives "{x}".
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace engine::str
