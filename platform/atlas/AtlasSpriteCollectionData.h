#pragma once
// A sprite collection (atlas): pages of packed pictures, the materials that draw them and the sprite definitions that
// cut them. Collections are assets shared by every holder; a dynamic one counts the game's references so the atlas
// manager can unload it, and a stub with platform data stands for the per-resolution variants ("1x", "2x", "4x") of one
// atlas.
//
// The description (JSON of ours, the "objectReference" of an atlas wrapper resource):
//   {"type": "AtlasSpriteCollectionData", "spriteCollectionGUID", "spriteCollectionName", "assetName",
//    "dynamicCollection", "hasPlatformData", "spriteCollectionPlatforms": ["1x", ...],
//    "spriteCollectionPlatformGUIDs": [...],
//    "pages": [{"file": "atlas/pages/Town", "format": "RGBA32"}], "alphaPages": [...],
//    "materials": [{"name", "page", "alphaPage"}],
//    "sprites": [{"name", "material", "x", "y", "width", "height", "trimX", "trimY", "frameWidth",
//                 "frameHeight", "flipped"}],
//    "clips": [{"name", "fps", "loop", "frames": [sprite names]}]}
// Page files are PNG resources; a page without a file is a blank texture of its declared size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AtlasAsset.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/Material.h"
#include "platform/serial/Serial.h"
#include "platform/ui/widgets/UIAtlas.h"

namespace engine {

struct AtlasPageDesc {
    std::string file;  // resource path of the PNG, without extension; empty for a blank page
    std::string format = "RGBA32";
    int width = 0, height = 0;  // required without a file; checked against the picture with one
    static void Describe(Schema<AtlasPageDesc>& s) {
        s.Field("file", &AtlasPageDesc::file).Field("format", &AtlasPageDesc::format);
        s.Field("width", &AtlasPageDesc::width).Field("height", &AtlasPageDesc::height);
    }
};

struct AtlasMaterialDesc {
    std::string name;
    int page = 0;
    int alphaPage = -1;  // index into the alpha pages, -1 for none
    static void Describe(Schema<AtlasMaterialDesc>& s) {
        s.Field("name", &AtlasMaterialDesc::name).Field("page", &AtlasMaterialDesc::page);
        s.Field("alphaPage", &AtlasMaterialDesc::alphaPage);
    }
};

// One sprite: where it is packed and the frame it was trimmed from. Pixel rows count from the page's top.
struct AtlasSpriteDefinition {
    std::string name;
    int material = 0;                         // index into the materials; the page is that material's
    int x = 0, y = 0, width = 0, height = 0;  // packed region in page pixels (turned when flipped)
    int trimX = 0, trimY = 0;                 // where the region's top-left sits inside the untrimmed frame
    int frameWidth = 0, frameHeight = 0;      // untrimmed size; the region's size when 0
    bool flipped = false;                     // packed turned a quarter clockwise
    // The picture's collider outline in frame pixels from the frame's top-left, in order around it; empty:
    // the frame's rectangle.
    std::vector<Vector2> outline;

    // Filled when the collection initialises.
    int page = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the packed region, v counted from the page's bottom
    std::shared_ptr<Material> materialInst;

    int FrameWidth() const { return frameWidth > 0 ? frameWidth : (flipped ? height : width); }
    int FrameHeight() const { return frameHeight > 0 ? frameHeight : (flipped ? width : height); }
    // The trimmed picture inside the frame (x, y from the frame's top-left, unturned size).
    Rect TrimmedRect() const {
        return {static_cast<float>(trimX), static_cast<float>(trimY), static_cast<float>(flipped ? height : width),
                static_cast<float>(flipped ? width : height)};
    }
    Rect SourceRect() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    }

    static void Describe(Schema<AtlasSpriteDefinition>& s) {
        s.Field("name", &AtlasSpriteDefinition::name).Field("material", &AtlasSpriteDefinition::material);
        s.Field("x", &AtlasSpriteDefinition::x).Field("y", &AtlasSpriteDefinition::y);
        s.Field("width", &AtlasSpriteDefinition::width).Field("height", &AtlasSpriteDefinition::height);
        s.Field("trimX", &AtlasSpriteDefinition::trimX).Field("trimY", &AtlasSpriteDefinition::trimY);
        s.Field("frameWidth", &AtlasSpriteDefinition::frameWidth);
        s.Field("frameHeight", &AtlasSpriteDefinition::frameHeight);
        s.Field("flipped", &AtlasSpriteDefinition::flipped);
        s.Field("outline", &AtlasSpriteDefinition::outline);
    }
};

// A sprite-frame animation clip: the collection's sprites shown one after another at `fps` frames per second.
struct AtlasSpriteClip {
    std::string name;
    float fps = 12;
    bool loop = true;                 // else it stops on its last frame
    std::vector<std::string> frames;  // sprite names
    std::vector<int> frameIds;        // the frames' sprite indices, filled when the collection is read
    static void Describe(Schema<AtlasSpriteClip>& s) {
        s.Field("name", &AtlasSpriteClip::name).Field("fps", &AtlasSpriteClip::fps);
        s.Field("loop", &AtlasSpriteClip::loop).Field("frames", &AtlasSpriteClip::frames);
    }
};

class AtlasSpriteCollectionData : public AtlasAsset,
                                  public ui::UIAtlasCollection,
                                  public std::enable_shared_from_this<AtlasSpriteCollectionData> {
public:
    ~AtlasSpriteCollectionData() override;

    std::string spriteCollectionGUID, spriteCollectionName, assetName;
    std::vector<std::shared_ptr<Texture2D>> textures, texturesAlpha;
    bool hasPlatformData = false;
    std::vector<std::string> spriteCollectionPlatforms;
    std::vector<std::string> spriteCollectionPlatformGUIDs;
    std::vector<std::shared_ptr<AtlasSpriteCollectionData>> directLinksToPlatformDatas;
    bool dynamicCollection = false;
    std::int32_t referenceCounter = 0;
    std::int32_t texturesMemorySize = 0;
    std::shared_ptr<AtlasSpriteCollectionData> platformSpecificData;

    std::vector<AtlasPageDesc> pages, alphaPages;
    std::vector<AtlasMaterialDesc> materials;
    std::vector<AtlasSpriteDefinition> spriteDefinitions;
    std::vector<AtlasSpriteClip> clips;
    std::vector<std::shared_ptr<Material>> materialInsts;  // made by Init

    AtlasSpriteCollectionData();
    static std::shared_ptr<AtlasSpriteCollectionData> Create() { return std::make_shared<AtlasSpriteCollectionData>(); }
    // Reads a description (see the file comment) and builds its textures, decoding the pages; null with `error` set
    // when the description or a page is bad.
    static std::shared_ptr<AtlasSpriteCollectionData> FromDescription(const nlohmann::json& desc, std::string& error);
    // Every collection alive in the process, in the order they were made.
    static std::vector<std::shared_ptr<AtlasSpriteCollectionData>> AllInMemory();

    std::int32_t ReferenceCounter() const { return referenceCounter; }
    // One more reference while the application plays and the collection is dynamic (the new count), else 1.
    std::int32_t AddRef();
    // One reference less (the count left; 0 at the last, with the textures unloaded when `unload`); the largest 32-bit
    // integer when the collection is not counted.
    std::int32_t Release(bool unload);
    // Unloads the textures of the variant in use and resets the platform data.
    void FullUnload();
    // The variant for AtlasSystem::CurrentPlatform, initialised; null when it cannot be loaded.
    std::shared_ptr<AtlasSpriteCollectionData> inst();
    // The GUID of the current platform's variant ("" without platform data; the first when none matches).
    std::string instGUID() const;
    // Pixels per world unit of this collection's sprites: the scale of the platform whose variant it is, set when
    // the variant is chosen; 1 for a collection without per-resolution variants (authored at 1x).
    float AssetScale() const { return assetScale > 0 ? assetScale : 1.f; }
    float assetScale = 0;
    // Bytes the pages take on a device; the cached value unless `force` or not yet computed.
    std::int32_t GetTexturesMemory(bool force);

    // Builds the material instances and loads pages that were unloaded; repeated reads are cheap.
    void Init();
    int GetSpriteIdByName(const std::string& name) const;  // -1 when missing
    const AtlasSpriteDefinition* FindSprite(const std::string& name) const;
    // A clip by name; null when there is none.
    const AtlasSpriteClip* FindClip(const std::string& name) const;
    // Loads every page not in memory (decoding those with a file); false with `error` naming the page.
    bool LoadPages(std::string& error);
    // Any page in memory.
    bool HasLoadedTextures() const;

    // Widget atlases backed by this collection.
    std::shared_ptr<ui::UIAtlasCollection> InstCollection() override { return inst(); }
    std::shared_ptr<Material> SpriteMaterial(const std::string& spriteName) override;
    std::vector<ui::UISpriteData> WidgetSprites() override;
    int PageWidth() const override { return textures.empty() ? 0 : textures.front()->width; }
    int PageHeight() const override { return textures.empty() ? 0 : textures.front()->height; }

    // How the variant is loaded by GUID when it is not linked directly (the atlas manager installs its own).
    using VariantLoader = std::function<std::shared_ptr<AtlasSpriteCollectionData>(const std::string& guid)>;
    static VariantLoader& PlatformVariantLoader();

    static void Describe(Schema<AtlasSpriteCollectionData>& s);

private:
    void UnloadTextures();
    void ResetPlatformData();
};

}  // namespace engine
