/*
 * Supplies the kind folder from which LoadAssets builds the resource path of the font table, and
 * the OnLoad step that makes font items of the parsed root without loading any font file.
 */
#pragma once
#include "content/localization/LocalizedFont.h"
#include "content/localization/LocalizedAssetBasicLoader.h"

// The "Fonts" table: "font" elements with "name".
class LocalizedFontLoader : public LocalizedAssetBasicLoader {
public:
    std::string GetAssetType() const override { return "Fonts"; }
    std::vector<std::type_index> GetLocalizedItemTypes() const override { return {typeid(LocalizedFont)}; }
    std::string Name() const override { return "LocalizedFontLoader"; }

protected:
    LocalizedItemTable OnLoad(const pugi::xml_node& root, const std::string& path) override;
};
