#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizedItem.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {
class AtlasSprite;
class AtlasSpriteCollectionData;
namespace ui {
class UIAtlas;
}
}  // namespace engine

// A sprite that differs per locale: a sprite collection (atlas) and a sprite name in it.
class LocalizedAtlasSprite : public LocalizedItem {
public:
    using LocalizedItem::LocalizedItem;

    std::string CollectionName;
    std::string SpriteName;
    std::vector<engine::Ref<engine::GameObject>> Sprites;  // objects that show it
    engine::Ref<engine::AtlasSprite> Sprite;                // the atlas sprite it last added
    std::shared_ptr<engine::AtlasSpriteCollectionData> spriteCollection;

    // The collection, loaded through the atlas table on first use; a stub with platform data gives the variant of
    // the current asset platform. Null when it does not load.
    std::shared_ptr<engine::AtlasSpriteCollectionData> SpriteCollection();
    // Adds an atlas sprite showing this item to `obj` and records `obj`; when the collection lacks the sprite, logs
    // "Name is not exist in collection!" and returns the sprite added before (null at first).
    engine::AtlasSprite* AddSpriteToObject(engine::GameObject* obj);
    // The widget atlas beside a collection (made on first use, kept across scenes).
    static engine::ui::UIAtlas* WidgetAtlas(const std::shared_ptr<engine::AtlasSpriteCollectionData>& collection);

    // Records `obj` as a user (once).
    void UseSprite(engine::GameObject* obj);
    // Points an existing atlas sprite at this item's collection and sprite and records its object as a user.
    void SwitchCollectionAndSprite(engine::AtlasSprite* sprite);
    void CleanUp() override;
};
