#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::str {

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string Trim(std::string_view s);
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::vector<std::string> Split(std::string_view s, char sep, bool skipEmpty = false);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
bool IsValidUtf8(std::string_view s);
// UTF-8 to UTF-16 code units; an invalid sequence becomes U+FFFD (check IsValidUtf8 first to refuse it).
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
// Length in UTF-16 code units, the unit of the texts' lengths in the content data.
std::size_t Utf16Length(std::string_view s);
// Ordinal order of UTF-16 code units: below 0, 0 or above 0 as `a` sorts before, with or after `b`.
int CompareOrdinal(std::u16string_view a, std::u16string_view b);
// A localised pattern with "{0}", "{1}", ... replaced by the arguments of those indices; a placeholder
// with no argument, a malformed one ("{x}", "{1" ...) and doubled braces stay as they are. Never throws.
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine::str
