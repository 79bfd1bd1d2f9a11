#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::base64 {

std::string Encode(std::string_view bytes);
// Standard alphabet with padding; whitespace is skipped. nullopt on any other bad character or length.
std::optional<std::string> Decode(std::string_view text);

}  // namespace engine::base64
