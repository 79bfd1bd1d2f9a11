#pragma once
// Reads a table resource path + "/" + kind folder + "/localization": an XML document whose root element is
// "Resources". A table that does not parse (malformed, truncated, an encoding the reader does not know,
// text that is not valid in its encoding) is logged with its resource name and yields no items.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "content/localization/ILocalizedAssetLoader.h"

class LocalizedAssetBasicLoader : public ILocalizedAssetLoader {
public:
    std::string GetAssetType() const override { return {}; }
    std::vector<std::type_index> GetLocalizedItemTypes() const override { return {}; }
    LocalizedItemTable LoadAssets(const std::string& path) override;
    std::string Name() const override { return "LocalizedAssetBasicLoader"; }

    // The reading step of LoadAssets on the bytes of a table; `resourceName` names it in messages.
    LocalizedItemTable LoadAssetsFromText(std::string_view bytes, const std::string& resourceName,
                                          const std::string& path);

    // Element names match in any letter case; attribute names exactly.
    static bool IsElement(const pugi::xml_node& node, std::string_view name);

protected:
    // Walks the children of the root element "Resources".
    virtual LocalizedItemTable OnLoad(const pugi::xml_node& root, const std::string& path) { return {}; }
};
