/*
 * Converts between bytes and Base64 text, three bytes to four characters of six bits each. Both
 * directions share one alphabet, from which the decoding table is built at compile time.
 */
#include "Base64.h"

#include <array>

namespace engine::base64 {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::array<signed char, 256> MakeTable() {
    std::array<signed char, 256> t{};
    // -1 marks characters outside the alphabet, because 0 is a valid value ('A').
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}
constexpr auto kTable = MakeTable();
}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts stop bytes from 0x80 up being sign-extended over their neighbours.
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes remain: "M" (77) becomes "TQ==", two bytes would give three characters and
    // one '='.
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned acc = 0;
    int bits = 0, pad = 0, count = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') {
            ++pad;
            ++count;
            continue;
        }
        if (pad) return std::nullopt;
        int v = kTable[static_cast<unsigned char>(ch)];
        if (v < 0) return std::nullopt;
        ++count;
        // Old bits may run off the top of acc harmlessly, since at most 12 pending bits are ever
        // read.
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            // For "TQ==" the values 19 and 16 make 1232 in 12 bits; shifted right by 4 that is 77,
            // "M", and the 4 spare bits are dropped.
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // Padding counts towards the length, so "TQ" and "A===" are both refused, while empty text
    // decodes to an empty string.
    if (count % 4 != 0 || pad > 2) return std::nullopt;
    return out;
}

}  // namespace engine::base64
