#pragma once
// Depth on the town map. The map is a picture seen from above at an angle, so whatever stands higher on it is
// farther away: a figure's depth is ZOffset + ZScale * y, and sorting by depth orders the figures by their height
// on the map. The controller sits on the map's controller object (tag "MapController") with the map's way-point
// graph and the group object every walker is made under; its presence is the test that the town map is loaded.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class WayPointsGraph;

class IsometricController : public SceneBehaviourEx {
public:
    static inline const std::string Tag = "MapController";

    float ZScale = 1;      // depth units per map unit of y
    float ZOffset = 1000;  // depth at y = 0
    engine::ui::ObjectRef<WayPointsGraph> wayPoints;
    engine::ui::ObjectRef<engine::GameObject> NPCGroup;

    // The map's controller: the registered one, else the one on the object tagged "MapController"; none when
    // the town map is not the loaded scene.
    static IsometricController* Instance();

    // (x, y, ZOffset + ZScale * y).
    engine::Vector3 GetPosition(engine::Vector2 pos) const { return {pos.x, pos.y, ZOffset + ZScale * pos.y}; }
    // (x, y, ZOffset + ZScale * boundY): the depth of a picture sorted by its base line.
    engine::Vector3 GetPosition(engine::Vector2 pos, float boundY) const {
        return {pos.x, pos.y, ZOffset + ZScale * boundY};
    }
    float Depth(float y) const { return ZOffset + ZScale * y; }

    WayPointsGraph* WayPoints();
    engine::GameObject* Group() { return NPCGroup.Get(this); }

    static void Describe(engine::Schema<IsometricController>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<IsometricController> instance;
};
