/*
 * Reverses text by way of Utf8::Units and turns a type_info into a readable type name.
 */
#include "core/text/StringHelper.h"

#include <cxxabi.h>

#include <cstdlib>

#include "core/text/Utf8.h"

std::string StringHelper::Reverse(std::string_view s) {
    auto units = Utf8::Units(s);
    std::string out;
    out.reserve(s.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it) out += *it;
    return out;
}

std::string StringHelper::TypeName(const std::type_info& type) {
    int status = 0;
    char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : type.name();
    // The string above has already copied the malloc'ed buffer; free accepts the null left by a
    // failed demangling.
    std::free(out);
    return name;
}
