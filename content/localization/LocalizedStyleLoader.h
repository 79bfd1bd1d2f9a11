#pragma once
#include "content/localization/LocalizedStyle.h"
#include "content/localization/LocalizedAssetBasicLoader.h"

// The "Styles" table: "style" elements with "font", "size", "bold", "italic" and "platform" variants.
class LocalizedStyleLoader : public LocalizedAssetBasicLoader {
public:
    std::string GetAssetType() const override { return "Styles"; }
    std::vector<std::type_index> GetLocalizedItemTypes() const override { return {typeid(LocalizedStyle)}; }
    std::string Name() const override { return "LocalizedStyleLoader"; }

protected:
    LocalizedItemTable OnLoad(const pugi::xml_node& root, const std::string& path) override;
};
