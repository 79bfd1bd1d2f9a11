#pragma once
// What the atlas fuzz target does with one input: a description (JSON), a zero byte, then the bytes of its
// page, which the description names "fuzzpage". Building the collection may refuse it (with a reason) but
// never crashes; a built collection's sprites lie inside their pages and its widget sprites can be listed.
// The page is written to `folder`, which must be the resources folder while this runs.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/atlas/AtlasSpriteCollectionData.h"

namespace fuzz_atlas {

inline bool RunAtlas(const std::uint8_t* data, std::size_t size, const std::string& folder) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = all.find('\0');
    const std::string_view text = all.substr(0, zero);
    const std::string_view page = zero == std::string_view::npos ? std::string_view() : all.substr(zero + 1);
    {
        std::ofstream out(folder + "/fuzzpage.png", std::ios::binary | std::ios::trunc);
        out.write(page.data(), static_cast<std::streamsize>(page.size()));
    }
    const auto desc = nlohmann::json::parse(text, nullptr, false);
    if (desc.is_discarded()) return true;
    std::string error;
    const auto atlas = engine::AtlasSpriteCollectionData::FromDescription(desc, error);
    if (!atlas) return !error.empty();
    for (const auto& sprite : atlas->spriteDefinitions) {
        if (sprite.page < 0 || sprite.page >= static_cast<int>(atlas->textures.size())) return false;
        const auto& texture = *atlas->textures[sprite.page];
        if (std::int64_t{sprite.x} + sprite.width > texture.width ||
            std::int64_t{sprite.y} + sprite.height > texture.height)
            return false;
    }
    atlas->WidgetSprites();
    return true;
}

}  // namespace fuzz_atlas
