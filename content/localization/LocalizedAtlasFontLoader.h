#pragma once
#include "content/localization/LocalizedAssetBasicLoader.h"
#include "content/localization/LocalizedAtlasFont.h"
#include "content/localization/LocalizedAtlasStyle.h"

// The "AtlasFonts" table: "atlasfont" families whose "style" children each give an atlas style and, once per
// distinct size, the atlas font family id + "_" + size.
class LocalizedAtlasFontLoader : public LocalizedAssetBasicLoader {
public:
    std::string GetAssetType() const override { return "AtlasFonts"; }
    std::vector<std::type_index> GetLocalizedItemTypes() const override {
        return {typeid(LocalizedAtlasFont), typeid(LocalizedAtlasStyle)};
    }
    std::string Name() const override { return "LocalizedAtlasFontLoader"; }

protected:
    LocalizedItemTable OnLoad(const pugi::xml_node& root, const std::string& path) override;
};
