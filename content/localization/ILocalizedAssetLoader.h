#pragma once
#include <string>

#include "content/localization/ILocalizedAsset.h"
#include "content/localization/LocalizedItemTable.h"

// Reads one kind's table of a locale; `path` is the locale's relative path, "Localized/" + locale name.
class ILocalizedAssetLoader : public ILocalizedAsset {
public:
    virtual LocalizedItemTable LoadAssets(const std::string& path) = 0;
    // For messages.
    virtual std::string Name() const = 0;
};
