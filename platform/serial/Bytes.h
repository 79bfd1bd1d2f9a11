#pragma once
// Raw bytes as one value (a byte array): BSON binary, Base64 text in JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bytes : public std::vector<std::uint8_t> {
public:
    using std::vector<std::uint8_t>::vector;
    Bytes() = default;
    explicit Bytes(std::string_view s) : std::vector<std::uint8_t>(s.begin(), s.end()) {}

    std::string_view View() const { return {reinterpret_cast<const char*>(data()), size()}; }
    std::string ToString() const { return std::string(View()); }
};

}  // namespace engine
