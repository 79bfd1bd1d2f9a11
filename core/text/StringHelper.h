#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

class StringHelper {
public:
    // Characters in reverse order. A character is reversed whole (never split into its bytes or into the two
    // halves of a surrogate pair); a byte that is not part of well-formed UTF-8 counts as one character.
    static std::string Reverse(std::string_view s);
    // The name of a type as the code spells it ("ho::HintTool", not its mangled form).
    static std::string TypeName(const std::type_info& type);
};
