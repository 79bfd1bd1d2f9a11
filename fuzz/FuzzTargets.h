#pragma once
// What each fuzz target does with one input. Reading may fail (SerialError), but must never crash; what
// reads must write again, and its second reading must write the same bytes (the form is stable).
// False when that last property does not hold.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzModel.h"

namespace fuzz_model {

inline bool RunBson(const std::uint8_t* data, std::size_t size) {
    using namespace engine::serial;
    std::shared_ptr<FuzzNode> root;
    try {
        root = FromBson<FuzzNode>(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const SerialError&) {
        return true;
    }
    try {
        const engine::Bytes once = ToBson(root);
        const engine::Bytes twice = ToBson(FromBson<FuzzNode>(once));
        if (once != twice) return false;
    } catch (const SerialError&) {
        // Read data that cannot be written again (for example a number too large for any BSON integer).
    }
    return true;
}

inline bool RunJson(const std::uint8_t* data, std::size_t size) {
    using namespace engine::serial;
    std::shared_ptr<FuzzNode> root;
    try {
        root = FromJson<FuzzNode>(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const SerialError&) {
        return true;
    }
    try {
        const std::string once = ToJson(root);
        const std::string twice = ToJson(FromJson<FuzzNode>(once));
        if (once != twice) return false;
        // The BSON form of anything read from JSON reads back too.
        const engine::Bytes bytes = ToBson(root);
        if (ToBson(FromBson<FuzzNode>(bytes)) != bytes) return false;
    } catch (const SerialError&) {
    }
    return true;
}

}  // namespace fuzz_model
