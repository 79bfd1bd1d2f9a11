#pragma once
// Developer builds draw the town's walking graph while the collider view is on: a ring of radius `WPGizmosSize`
// around each point (respawn points orange, attack points red) and a segment per line, in front of the streets.
class WayPointsGraph;

namespace WayGraphLines {
inline constexpr const char* HolderName = "WayGraphLines";
void Draw(WayPointsGraph& graph);
void Hide(WayPointsGraph& graph);
}  // namespace WayGraphLines
