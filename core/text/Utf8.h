#pragma once
// UTF-8 walking for the text helpers: code points in, code points out. A byte that does not start a
// well-formed sequence is kept as a unit of its own, so no input byte is ever lost.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Utf8 {
    struct Unit {
        char32_t cp = 0;       // the code point; the raw byte value when !valid
        std::size_t len = 1;   // bytes taken from the text
        bool valid = false;
    };

    static Unit Decode(std::string_view s, std::size_t pos);
    static void Append(std::string& out, char32_t cp);
    // The text cut into units (code points or stray bytes), in order.
    static std::vector<std::string_view> Units(std::string_view s);

    // Simple one-to-one case mapping (no culture-specific rules): ASCII, Latin-1, Latin Extended-A, the
    // regular pairs of Latin Extended-B (pinyin tone letters among them), Latin Extended Additional, Greek,
    // Cyrillic, Armenian and fullwidth Latin. Others map to themselves.
    static char32_t ToUpper(char32_t cp);
    static char32_t ToLower(char32_t cp);
    static std::string ToUpper(std::string_view s);
    static std::string ToLower(std::string_view s);

    // Unicode decimal digit (category Nd) of the Basic Multilingual Plane.
    static bool IsDecimalDigit(char32_t cp);
};
