#pragma once
// Holds the sprite collection of object silhouettes for the picture list of a hidden-object scene: the
// collection of its own sprite. The last one made is the scene's.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"

namespace engine {
class AtlasSpriteCollectionData;
}

class HOSilhuettesPreloader : public SceneBehaviourEx {
public:
    static inline HOSilhuettesPreloader* Instance = nullptr;

    std::shared_ptr<engine::AtlasSpriteCollectionData> spriteCollection;

    // The collection held, or none.
    std::shared_ptr<engine::AtlasSpriteCollectionData> SpriteCollection() const { return spriteCollection; }

    static void Describe(engine::Schema<HOSilhuettesPreloader>&) {}

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};
