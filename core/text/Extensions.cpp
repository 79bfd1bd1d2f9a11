/*
 * Turns text into numbers, flags, ids and names, and also sets times of day and scales lists. The
 * number parsers trim white space, then check every remaining character, so one stray character
 * rejects the whole text. The word and name functions step through the text by UTF-8 units instead
 * of bytes, which keeps multi-byte characters whole. No state is kept between calls.
 */
#include "core/text/Extensions.h"

#include <charconv>
#include <string>

#include "core/text/Utf8.h"

namespace {

// Localisation id prefixes; the localisation manager uses the same texts.
constexpr std::string_view kTextIdPrefix = "ID_Text_";
constexpr std::string_view kSpriteIdPrefix = "ID_Sprite_";

constexpr std::int64_t kMsPerDay = 86'400'000;
// Last millisecond of 9999-12-31.
constexpr std::int64_t kMaxDateMs = 315'537'897'599'999;

// White space that number parsing skips around a number.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Unicode white space (and NUL), which the word parser trims.
bool IsWordSpace(char32_t c) {
    return c == 0 || c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// A name that already has the prefix comes back unchanged, so applying this twice is harmless. An
// empty name gives the prefix alone.
std::string WithPrefix(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) == prefix) return std::string(name);
    std::string out(prefix);
    out += name;
    return out;
}

// Byte offset where the trailing run of decimal digits starts.
std::size_t TrailingDigitsStart(std::string_view name) {
    // Walks back unit by unit, subtracting each digit's byte length, so a multi-byte digit is
    // never split. "Level12" gives 5; a name without trailing digits gives its full size, and one
    // made only of digits gives 0.
    auto units = Utf8::Units(name);
    std::size_t start = name.size();
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        auto u = Utf8::Decode(*it, 0);
        // Malformed bytes end the run just as a letter does.
        if (!u.valid || !Utf8::IsDecimalDigit(u.cp)) break;
        start -= it->size();
    }
    return start;
}

}  // namespace

int Extensions::TryGetInt(std::string_view str) {
    std::string_view s = TrimNumberSpace(str);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return 0;
    // The negative side reaches one further, so "-2147483648" parses while "2147483648" gives 0.
    const std::int64_t limit = negative ? 2'147'483'648LL : 2'147'483'647LL;
    std::int64_t value = 0;
    for (char c : s) {
        if (!IsAsciiDigit(c)) return 0;
        value = value * 10 + (c - '0');
        // Checked after each digit: value is at most 2^31 before the next multiplication, so the
        // 64-bit sum can't overflow however long the text is.
        if (value > limit) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

// Rebuilds the text in the plain form std::from_chars accepts, without a plus sign or group
// separators. " +1,234.5e03 " becomes "1234.5e3" and gives 1234500.
float Extensions::TryGetFloat(std::string_view str) {
    std::string_view s = TrimNumberSpace(str);
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number += '-';
        ++i;
    }
    bool digits = false;
    // Group separators are accepted anywhere in the integral part once a digit has been read.
    for (; i < s.size(); ++i) {
        if (IsAsciiDigit(s[i])) {
            number += s[i];
            digits = true;
        } else if (!(s[i] == ',' && digits)) {
            // A comma before the first digit also stops here and is then rejected as unread text.
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        for (++i; i < s.size() && IsAsciiDigit(s[i]); ++i) {
            number += s[i];
            digits = true;
        }
    }
    // Rejects a lone sign or point; ".5" and "5." both pass, since a digit on either side is
    // enough.
    if (!digits) return 0.f;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        std::size_t firstExpDigit = j;
        while (j < s.size() && s[j] == '0') ++j;  // leading zeros carry no size
        std::size_t significant = j;
        while (j < s.size() && IsAsciiDigit(s[j])) ++j;
        // With no digit after the "e", i stays on it and the end check below returns 0, as for
        // "2e".
        if (j > firstExpDigit) {
            // Beyond nine digits the exponent is far past the float range either way (or the number is 0).
            if (j - significant > 9) return 0.f;
            number += expNegative ? "e-" : "e";
            number.append(s.substr(significant, j - significant));
            // An exponent made only of zeros was skipped entirely, so one is put back: "1e00"
            // becomes "1e0".
            if (j == significant) number += '0';
            i = j;
        }
    }
    if (i != s.size()) return 0.f;
    float value = 0.f;
    const char* first = number.data();
    auto res = std::from_chars(first, first + number.size(), value);
    // A result out of float range is reported through ec and gives 0 too.
    if (res.ec != std::errc() || res.ptr != first + number.size()) return 0.f;
    return value;
}

bool Extensions::TryGetBool(std::string_view str) {
    auto units = Utf8::Units(str);
    std::size_t b = 0, e = units.size();
    auto space = [&](std::size_t k) {
        auto u = Utf8::Decode(units[k], 0);
        return u.valid && IsWordSpace(u.cp);
    };
    while (b < e && space(b)) ++b;
    while (e > b && space(e - 1)) --e;
    // Counts units after trimming, so inner spaces or extra letters fail here.
    if (e - b != 4) return false;
    static constexpr char kTrue[] = "true";
    for (std::size_t k = 0; k < 4; ++k) {
        // A multi-byte unit can't be an ASCII letter; this also makes reading its first byte
        // sufficient.
        if (units[b + k].size() != 1) return false;
        char c = units[b + k][0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kTrue[k]) return false;
    }
    return true;
}

std::string Extensions::TryGetLocalizationIDForText(std::string_view name) { return WithPrefix(name, kTextIdPrefix); }

std::string Extensions::TryGetLocalizationIDForSprite(std::string_view name) {
    return WithPrefix(name, kSpriteIdPrefix);
}

std::string Extensions::RemoveNumeralAtTheEndOfString(std::string_view name) {
    return std::string(name.substr(0, TrailingDigitsStart(name)));
}

std::string Extensions::GetNumeralAtTheEndOfString(std::string_view name) {
    return std::string(name.substr(TrailingDigitsStart(name)));
}

// The first character is raised and all the rest lowered, so "hELLO" becomes "Hello". A malformed
// first byte is copied as it is.
std::string Extensions::CapitalizeName(std::string_view name) {
    if (name.empty()) return {};
    const auto first = Utf8::Decode(name, 0);
    std::string out;
    if (first.valid)
        Utf8::Append(out, Utf8::ToUpper(first.cp));
    else
        out += name[0];
    out += Utf8::ToLower(name.substr(first.len));
    return out;
}

std::int64_t Extensions::SetTime(std::int64_t date, int hour, int minute, int second, int millisecond) {
    if (date < 0 || date > kMaxDateMs) throw std::out_of_range("SetTime: date outside years 1 to 9999");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("SetTime: time of day outside its range");
    // Dropping the remainder gives midnight; the check for negative dates matters here, as % would
    // round those toward the following midnight. With date 90'000'000 and hour 2, day is
    // 86'400'000 and the result 93'600'000.
    const std::int64_t day = date - date % kMsPerDay;
    return day + hour * 3'600'000LL + minute * 60'000LL + second * 1'000LL + millisecond;
}

// Adds up in double to limit rounding error over long lists; {1, 3} becomes {0.25, 0.75}. An empty
// list stays empty.
void Extensions::Normalize(std::vector<float>& list) {
    double total = 0.0;
    for (float v : list) total += v;
    const auto sum = static_cast<float>(total);
    for (float& v : list) v /= sum;
}
