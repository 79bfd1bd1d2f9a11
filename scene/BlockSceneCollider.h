#pragma once
// The one scene-wide touch blocker: a collider in front of a mini-game's board, off until the game blocks
// the scene behind a window or its failure pause.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/engine/physics/Collider.h"

class BlockSceneCollider : public SceneBehaviourEx {
public:
    static inline engine::Ref<BlockSceneCollider> Instance;
    engine::Ref<engine::Collider> Collider;
    // Switches the live blocker's collider; nothing without a blocker.
    static void SetActive(bool isActive);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
};
