#pragma once
// The town's way-point graph: points on the walkable streets joined by straight, undirected lines, kept baked
// as a list of points with neighbour indices that the walkers read at run time. The authoring operations turn
// point and line objects below the graph into that list (SaveWayPoints) and back (EditWayPoints); they are
// plain operations run by tests and the developer tool.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "town/npc/WayPointData.h"

class WayPoint;
class WayLine;

class WayPointsGraph : public SceneBehaviourEx {
public:
    float WPGizmosSize = 10;                  // radius of the debug drawing's point markers
    std::vector<WayPointData> WayPoints;      // by index
    std::vector<WayPointData> RespawnPoints;  // the points of type RespawnPoint, in index order
    bool IsEditMode = false;

    // The point nearest to `position` in the x-y plane (depth ignored; the lowest index among equals); null for
    // an empty graph. Valid until the graph is baked again.
    const WayPointData* FindNearestPoint(engine::Vector2 position) const;
    // The point at that index; null outside the graph.
    const WayPointData* At(int index) const {
        return index >= 0 && index < static_cast<int>(WayPoints.size()) ? &WayPoints[index] : nullptr;
    }

    // Authoring: bakes the point and line objects below the graph into WayPoints and destroys them.
    void SaveWayPoints();
    // Authoring: makes a point object per baked point and a line object per joined pair.
    void EditWayPoints();
    // A line object between the two points; null (nothing made) when they are already joined, either way.
    WayLine* AddWPLine(WayPoint* wp1, WayPoint* wp2);
    // Splits the line at its midpoint with a new point: old ends A and B are left joined to it. The new point's
    // object; null without a line.
    engine::GameObject* AddWPAtLine(WayLine* line);
    // Re-centres every line that ends at `wp`.
    void UpdateWP(WayPoint* wp);
    // Destroys every line with a missing end.
    void UpdateChildInfo();

    static void Describe(engine::Schema<WayPointsGraph>& s);

protected:
    void OnCreate() override;

private:
    // Drops neighbour indices outside the graph (logged) and lists the respawn points.
    void Check();
    std::vector<WayLine*> Lines() const;
};
