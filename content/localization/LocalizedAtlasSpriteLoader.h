/*
 * Ties the shared reading steps to the sprite table: the kind folder given here becomes part of
 * the resource path that LoadAssets builds, and OnLoad then turns the parsed root into sprite
 * items.
 */
#pragma once
#include "content/localization/LocalizedAtlasSprite.h"
#include "content/localization/LocalizedAssetBasicLoader.h"

// The "AtlasSprites" table: "atlassprite" elements with "collection" and "spritename".
class LocalizedAtlasSpriteLoader : public LocalizedAssetBasicLoader {
public:
    std::string GetAssetType() const override { return "AtlasSprites"; }
    std::vector<std::type_index> GetLocalizedItemTypes() const override { return {typeid(LocalizedAtlasSprite)}; }
    std::string Name() const override { return "LocalizedAtlasSpriteLoader"; }

protected:
    LocalizedItemTable OnLoad(const pugi::xml_node& root, const std::string& path) override;
};
