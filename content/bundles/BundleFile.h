#pragma once
// One remote content bundle file as a file list announces it.
#include <cstdint>
#include <string>

namespace AssetBundlesProvider {

struct BundleFile {
    std::string Url;
    std::int64_t Length = 0;  // bytes, as announced

    // The text after the last "/" of Url; empty when there is none or when it is not a safe local name.
    std::string ObjectName() const;

    // A name that may become a file inside the bundle folder: no separators, not "." or "..", not the index,
    // not hidden, printable ASCII and at most 128 bytes. Names from the list and from the index go through this.
    static bool IsSafeName(const std::string& name);
};

}  // namespace AssetBundlesProvider
