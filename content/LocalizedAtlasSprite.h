#pragma once
#include <string>
#include <vector>

#include "LocalizedItem.h"
#include "platform/base/Ref.h"
#include "platform/engine/GameObject.h"

namespace engine {
class AtlasSprite;
}

// A sprite that differs per locale: a sprite collection (atlas) and a sprite name in it.
class LocalizedAtlasSprite : public LocalizedItem {
public:
    using LocalizedItem::LocalizedItem;

    std::string CollectionName;
    std::string SpriteName;
    std::vector<engine::Ref<engine::GameObject>> Sprites;  // objects that show it

    // Records `obj` as a user (once).
    void UseSprite(engine::GameObject* obj);
    // Points an existing atlas sprite at this item's collection and sprite and records its object as a user.
    void SwitchCollectionAndSprite(engine::AtlasSprite* sprite);
    void CleanUp() override;
};
