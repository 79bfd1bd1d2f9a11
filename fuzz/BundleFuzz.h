#pragma once
// What the bundle fuzz target does with one input: the bytes are a content bundle (a zip file) in a bundle
// folder, and the bundle reader reads the assets a bundle usually holds. Reading may fail (with a reason)
// but never crashes, leaves the bundle's entries or returns more than the asset ceiling.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/bundles/AddressableAssets.h"

namespace fuzz_bundle {

inline bool RunBundle(const std::uint8_t* data, std::size_t size, const std::string& folder) {
    const std::string bundles = folder + "/Bundles";
    std::filesystem::create_directories(bundles);
    {
        std::ofstream out(bundles + "/fuzz", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::BundleAssetStore store(bundles);
    store.maxAssetBytes = std::int64_t{1} << 20;
    for (const char* name : {"Scenes/FuzzScene", "Textures/tile.png", "Texts/readme", "Data/values", "missing",
                             "../outside", "Scenes/../Texts/readme"}) {
        engine::AssetLoadError error;
        const auto bytes = store.Read(name, error);
        if (bytes ? std::int64_t(bytes->size()) > store.maxAssetBytes : error.message.empty()) return false;
    }
    return true;
}

}  // namespace fuzz_bundle
