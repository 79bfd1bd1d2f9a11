#pragma once
// One baked point of the town's way-point graph: where it lies (z is its depth), its kind, its place in the
// graph's list and the indices of its neighbours in the order their lines were baked.
#include <cmath>
#include <vector>

#include "platform/base/Math.h"
#include "platform/serial/MathTypes.h"
#include "platform/serial/Serial.h"

class WayPointData {
public:
    // A plain path point; a base walker's (monster's) spawn point; a point monsters never walk to.
    enum class PointType { WayPoint = 0, RespawnPoint = 1, AttackPoint = 2 };

    engine::Vector3 position;
    PointType type = PointType::WayPoint;
    int index = 0;
    std::vector<int> next;

    static void Describe(engine::Schema<WayPointData>& s);
};

// `from` moved straight toward `to` by at most `maxStep`, never beyond it.
inline engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
    const engine::Vector3 d = to - from;
    const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    if (sq == 0 || (maxStep >= 0 && sq <= maxStep * maxStep)) return to;
    return from + d * (maxStep / std::sqrt(sq));
}
