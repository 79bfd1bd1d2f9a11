#pragma once
// The pooled pieces a tile view shows for a while: the selection frame and the removal effects. Both come
// from the scene's pool by a template resource and go back with Push.
#include <string>

#include "core/scripts/PoolManagerEx.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/ui/UIFields.h"

class TileSelection : public PoolSceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::AtlasSprite> SelectionSprite;
    engine::AtlasSprite* Sprite() { return SelectionSprite.Get(this); }

    // A copy of the template resource `path`: parked in the scene's pool when there is one. Null (logged)
    // when the resource is missing or has no TileSelection.
    static TileSelection* Take(const std::string& path);

    static void Describe(engine::Schema<TileSelection>& s);
};

class TileEffect : public PoolSceneBehaviourEx {
public:
    // Like TileSelection::Take; a missing template is logged once.
    static TileEffect* Take(const std::string& path);
    static void Describe(engine::Schema<TileEffect>&) {}
};
