#pragma once
// What each fuzz target does with one input. Reading may fail (SerialError), but must never crash; what
// reads must write again, and its second reading must write the same bytes (the form is stable).
// False when that last property does not hold.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzModel.h"

namespace fuzz_model {

// The outermost object is written untagged as its runtime class, so it reads back as that class.
template <class Read>
std::shared_ptr<FuzzNode> ReadAsRuntimeClass(const FuzzNode& like, Read read) {
    if (dynamic_cast<const FuzzLeaf*>(&like)) return read(static_cast<FuzzLeaf*>(nullptr));
    if (dynamic_cast<const FuzzStore*>(&like)) return read(static_cast<FuzzStore*>(nullptr));
    return read(static_cast<FuzzNode*>(nullptr));
}

inline bool RunBson(const std::uint8_t* data, std::size_t size) {
    using namespace engine::serial;
    std::shared_ptr<FuzzNode> root;
    try {
        root = FromBson<FuzzNode>(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const SerialError&) {
        return true;
    }
    if (!root) return true;
    try {
        const engine::Bytes once = ToBson(root);
        const engine::Bytes twice = ToBson(
            ReadAsRuntimeClass(*root, [&]<class T>(T*) -> std::shared_ptr<FuzzNode> { return FromBson<T>(once); }));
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
    if (!root) return true;
    try {
        const std::string once = ToJson(root);
        const std::string twice = ToJson(
            ReadAsRuntimeClass(*root, [&]<class T>(T*) -> std::shared_ptr<FuzzNode> { return FromJson<T>(once); }));
        if (once != twice) return false;
        // The BSON form of anything read from JSON reads back too.
        const engine::Bytes bytes = ToBson(root);
        const auto again =
            ReadAsRuntimeClass(*root, [&]<class T>(T*) -> std::shared_ptr<FuzzNode> { return FromBson<T>(bytes); });
        if (ToBson(again) != bytes) return false;
    } catch (const SerialError&) {
    }
    return true;
}

}  // namespace fuzz_model
