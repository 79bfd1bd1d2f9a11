#pragma once
// A sprite of the sprite-atlas toolkit: one sprite definition of a collection with a colour, a scale and flips. The
// definition in use is readable as it is (page, regions, UVs, flips) for the renderer.
#include <memory>
#include <string>

#include "AtlasSpriteCollectionData.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"
#include "platform/ui/widgets/UIColorTarget.h"

namespace engine {

// Its colour is the tint that the sprite-alpha tween drives.
class AtlasSprite : public Behaviour, public ui::UIColorTarget {
public:
    std::string collection;  // resource-table name, resolved on first use when no collection is set
    std::string spriteName;
    bool flipX = false, flipY = false;
    bool masked = false;  // drawn only where an AtlasSpriteMask in the same view lets it through
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color TintColor() const override { return color_; }
    void SetTintColor(Color c) override { color_ = c; }
    Vector3 scale() const { return scale_; }
    void SetScale(Vector3 s) { scale_ = s; }
    // Template fields; "color" is [r, g, b] or [r, g, b, a].
    static void Describe(Schema<AtlasSprite>& s) {
        s.Field("collection", &AtlasSprite::collection)
            .Field("spriteName", &AtlasSprite::spriteName)
            .Field("flipX", &AtlasSprite::flipX)
            .Field("flipY", &AtlasSprite::flipY)
            .Field("masked", &AtlasSprite::masked)
            .Field("color", &AtlasSprite::color_);
    }

    // The collection drawn from (its variant in use), resolving `collection` by name when needed; may be null.
    std::shared_ptr<AtlasSpriteCollectionData> Collection();
    // Switches to a sprite of a collection; an unknown sprite is logged and changes nothing.
    bool SetSprite(std::shared_ptr<AtlasSpriteCollectionData> coll, const std::string& name);
    // The definition shown; null when the collection or the sprite is missing.
    const AtlasSpriteDefinition* CurrentSprite();
    // Local box of the frame in units (pixels over the asset platform's scale), with the sprite's scale.
    virtual Bounds GetBounds();

    // The toolkit's full-screen fit: scales the sprite uniformly until its frame covers `area` (world units);
    // nothing without a current sprite.
    void FitToScreen(Vector2 area);

    // Sizes the sprite to its frame's pixels at the current platform scale.
    void MakePixelPerfect() { ++pixelPerfectPasses_; }
    int PixelPerfectPasses() const { return pixelPerfectPasses_; }

private:
    std::shared_ptr<AtlasSpriteCollectionData> collectionData_;
    Color color_;
    Vector3 scale_{1, 1, 1};
    int pixelPerfectPasses_ = 0;
};

}  // namespace engine
