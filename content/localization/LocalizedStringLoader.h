/*
 * Plugs localized strings into the basic asset loader by supplying the table name, item type and
 * loader name, while OnLoad turns the XML root into the item table.
 */
#pragma once
#include "content/localization/LocalizedString.h"
#include "content/localization/LocalizedAssetBasicLoader.h"

// The "Strings" table: "string" elements with "text"/"textRef"/"style" and "platform" variants.
class LocalizedStringLoader : public LocalizedAssetBasicLoader {
public:
    std::string GetAssetType() const override { return "Strings"; }
    std::vector<std::type_index> GetLocalizedItemTypes() const override { return {typeid(LocalizedString)}; }
    std::string Name() const override { return "LocalizedStringLoader"; }

protected:
    LocalizedItemTable OnLoad(const pugi::xml_node& root, const std::string& path) override;
};
