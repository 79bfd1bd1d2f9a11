#pragma once
// A self-contained walker for decorations of the town map: it walks the map's way-point graph from point to
// point and plays one of three clips of its sprite, named after its starting clip with "_Up", "_Down" or
// "_Right" (the side clip mirrored when it heads left). At a point with two or more neighbours it never goes
// back to the one it came from; at a dead end it turns back.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "town/npc/WayPointData.h"

namespace engine {
class AtlasSprite;
class AtlasSpriteAnimator;
}  // namespace engine
class WayPointsGraph;

class WayMover : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<WayPointsGraph> WayGraph;  // the map controller's graph when not set
    float Speed = 50;                                // map units per second
    int targetPoint = -1, prevPoint = -1;            // indices into the graph; -1 for none
    std::string animationUp, animationDown, animationRight;

    void MoveToTargetPoint();
    void FindNextPoint();
    void UpdateAnimation();
    WayPointsGraph* Graph();

    static void Describe(engine::Schema<WayMover>& s);

protected:
    void Start() override;
    void Update() override { MoveToTargetPoint(); }

private:
    engine::Ref<WayPointsGraph> graph_;
    engine::Ref<engine::AtlasSprite> sprite_;
    engine::Ref<engine::AtlasSpriteAnimator> animator_;
    bool warnedStuck_ = false;
};
