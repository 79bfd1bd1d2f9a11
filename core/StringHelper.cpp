/*
 * Reverses a text unit by unit as Utf8::Units splits it, not byte by byte.
 */
#include "StringHelper.h"

#include "Utf8.h"

std::string StringHelper::Reverse(std::string_view s) {
    auto units = Utf8::Units(s);
    std::string out;
    out.reserve(s.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it) out += *it;
    return out;
}
