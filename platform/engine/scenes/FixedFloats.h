#pragma once
// Template members given as a list of exactly N numbers ("size": [1, 2, 3]), for components that describe
// them as std::vector<float> properties: a shorter or longer list is refused rather than padded.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

// Throws std::invalid_argument "<owner>: '<key>' must be an array of N numbers" when the count is off.
template <std::size_t N>
std::array<float, N> ExactFloats(const std::vector<float>& values, const char* owner, const char* key) {
    if (values.size() != N)
        throw std::invalid_argument(std::string(owner) + ": '" + key + "' must be an array of " + std::to_string(N) +
                                    " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = values[i];
    return out;
}

inline Vector3 ExactVector3(const std::vector<float>& values, const char* owner, const char* key) {
    const auto a = ExactFloats<3>(values, owner, key);
    return {a[0], a[1], a[2]};
}

inline std::vector<float> FloatsOf(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace engine
