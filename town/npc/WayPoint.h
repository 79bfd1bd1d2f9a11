#pragma once
// Authoring objects of the way-point graph: a point (a depth-kept point of the map with its kind) and a line
// joining two points. They exist only while the graph is being edited.
#include <memory>

#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "town/npc/IsometricPoint.h"
#include "town/npc/WayPointData.h"

class WayPointsGraph;

class WayPoint : public IsometricPoint {
public:
    WayPointData::PointType Type = WayPointData::PointType::WayPoint;
    engine::ui::ObjectRef<WayPoint> NeighborSelector;  // an authoring aid
    engine::Ref<WayPointsGraph> Graph;                 // the parent's graph, taken at start
    std::shared_ptr<WayPointData> Data;                // its record after baking

    static void Describe(engine::Schema<WayPoint>& s);

protected:
    void OnStart() override;
};

class WayLine : public engine::Behaviour {
public:
    engine::ui::ObjectRef<WayPoint> WP1, WP2;
    engine::Ref<WayPointsGraph> Graph;  // the parent's graph, taken at creation

    WayPoint* End1() { return WP1.Get(this); }
    WayPoint* End2() { return WP2.Get(this); }
    bool Joins(WayPoint* a, WayPoint* b) { return (End1() == a && End2() == b) || (End1() == b && End2() == a); }
    // Moves the line object to the midpoint of its two ends (all three coordinates).
    void UpdatePosition();

    static void Describe(engine::Schema<WayLine>& s);

protected:
    void Awake() override;
};
