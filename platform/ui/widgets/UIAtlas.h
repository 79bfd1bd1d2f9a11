#pragma once
// A sprite atlas as the widget sprites see it: named rectangles of one texture, with the borders that
// sliced sprites keep and the padding trimmed off. Atlases are found by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIFields.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Material.h"

namespace engine::ui {

struct UISpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
    // A sprite entry of a template: a name and whole pixels from 0 to 2^20; anything else refuses the atlas.
    static void Describe(Schema<UISpriteData>& s);
};

// A sprite collection of the sprite-atlas toolkit as a backing for widget atlases (that toolkit implements it).
class UIAtlasCollection {
public:
    virtual ~UIAtlasCollection() = default;
    // The variant in use on this device; null when it cannot be loaded.
    virtual std::shared_ptr<UIAtlasCollection> InstCollection() = 0;
    // The material of the named sprite; null when the collection has no such sprite.
    virtual std::shared_ptr<Material> SpriteMaterial(const std::string& spriteName) = 0;
    virtual std::vector<UISpriteData> WidgetSprites() = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
};

class UIAtlas : public Behaviour {
public:
    // The name sprites use; the object's name when the template gives none.
    const std::string& atlasName() const;
    void SetAtlasName(std::string n) { atlasName_ = std::move(n); }
    // Name of a backing sprite collection, when the atlas is built from one.
    std::string collection;
    std::shared_ptr<UIAtlasCollection> collectionData;  // resolved from `collection` on first use
    std::shared_ptr<Material> material;                 // the atlas's own
    // The backing collection's variant in use; null without one.
    std::shared_ptr<UIAtlasCollection> CollectionInst();
    // The backing collection's material of that sprite, else the atlas's own material.
    std::shared_ptr<Material> GetSpriteMaterial(const std::string& spriteName);
    // Resolves a collection name (installed by the sprite-atlas toolkit).
    using CollectionResolver = std::function<std::shared_ptr<UIAtlasCollection>(const std::string& name)>;
    static CollectionResolver& ResolveCollection();
    // Size of the atlas texture in pixels (0 when unknown).
    int textureWidth = 0, textureHeight = 0;
    float pixelSize = 1;

    const std::vector<UISpriteData>& spriteList() const { return sprites_; }
    void SetSprites(std::vector<UISpriteData> sprites) { sprites_ = std::move(sprites); }
    void AddSprite(UISpriteData s) { sprites_.push_back(std::move(s)); }
    const UISpriteData* GetSprite(const std::string& name) const;
    std::vector<std::string> GetListOfSprites() const;

    // The awake atlas with that name (the first made when several share it), or null.
    static UIAtlas* Find(const std::string& name);

    static void Describe(Schema<UIAtlas>& s) {
        s.Field("atlasName", &UIAtlas::atlasName_)
            .Field("collection", &UIAtlas::collection)
            .Field("textureWidth", &UIAtlas::textureWidth)
            .Field("textureHeight", &UIAtlas::textureHeight)
            .Field("pixelSize", &UIAtlas::pixelSize)
            .Field("sprites", &UIAtlas::sprites_);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string atlasName_;
    std::vector<UISpriteData> sprites_;
};

}  // namespace engine::ui
