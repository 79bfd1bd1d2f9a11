#pragma once
#include <string>
#include <vector>

#include "LocalizedItem.h"
#include "platform/base/Ref.h"
#include "platform/engine/GameObject.h"

// A sprite that differs per locale: a sprite collection (atlas) and a sprite name in it.
class LocalizedAtlasSprite : public LocalizedItem {
public:
    using LocalizedItem::LocalizedItem;

    std::string CollectionName;
    std::string SpriteName;
    std::vector<engine::Ref<engine::GameObject>> Sprites;  // objects that show it

    // Records `obj` as a user (once).
    void UseSprite(engine::GameObject* obj);
    void CleanUp() override;
};
