#pragma once
#include <string>
#include <typeindex>
#include <vector>

// A kind of localised asset: its folder under the locale and the item classes it yields.
class ILocalizedAsset {
public:
    virtual ~ILocalizedAsset() = default;
    virtual std::string GetAssetType() const = 0;
    virtual std::vector<std::type_index> GetLocalizedItemTypes() const = 0;
};
