/*
 * Holds the baked graph and converts it to and from editable objects. Loading and baking both end
 * in Check, which makes the indices consistent before walkers read them. EditWayPoints creates
 * child objects from the list, the line operations change those children, and SaveWayPoints
 * rebuilds the list from them and destroys them. Edits to the children therefore reach the walkers
 * only after a save.
 */
#include "town/npc/WayPointsGraph.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "town/npc/WayPoint.h"

void WayPointsGraph::OnCreate() {
    SceneBehaviourEx::OnCreate();
    Check();
}

// Each point's index is rewritten to its place in the list, whatever was stored. In a graph of 4
// points the neighbours {1, 4, -1} shrink to {1} and count as two dropped.
void WayPointsGraph::Check() {
    const int count = static_cast<int>(WayPoints.size());
    int dropped = 0;
    for (int i = 0; i < count; ++i) {
        auto& p = WayPoints[static_cast<std::size_t>(i)];
        p.index = i;
        dropped += static_cast<int>(std::erase_if(p.next, [count](int n) { return n < 0 || n >= count; }));
    }
    if (dropped > 0)
        engine::Debug::LogError("Way-point graph " + name() + ": " + std::to_string(dropped) +
                                " neighbour indices outside its " + std::to_string(count) + " points were dropped");
    // These are copies, not references, so they are rebuilt after the neighbour lists have been
    // filtered.
    RespawnPoints.clear();
    for (const auto& p : WayPoints)
        if (p.type == WayPointData::PointType::RespawnPoint) RespawnPoints.push_back(p);
}

const WayPointData* WayPointsGraph::FindNearestPoint(engine::Vector2 position) const {
    const WayPointData* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& p : WayPoints) {
        const float dx = p.position.x - position.x, dy = p.position.y - position.y;
        // Squared distances order the points just as real ones do, so no root is needed.
        const float d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    }
    return best;
}

std::vector<WayLine*> WayPointsGraph::Lines() const { return gameObject()->GetComponentsInChildren<WayLine>(true); }

// A point's index is its position among the collected children. All records are made first,
// because a line may refer to any of them.
void WayPointsGraph::SaveWayPoints() {
    const auto points = gameObject()->GetComponentsInChildren<WayPoint>(true);
    const auto lines = Lines();
    std::vector<WayPointData> baked;
    baked.reserve(points.size());
    for (auto* wp : points) {
        WayPointData d;
        d.type = wp->Type;
        d.index = static_cast<int>(baked.size());
        baked.push_back(std::move(d));
    }
    // Gives -1 for a missing end and for a point that is not below this graph.
    auto indexOf = [&points](const WayPoint* wp) {
        const auto it = std::find(points.begin(), points.end(), wp);
        return it == points.end() ? -1 : static_cast<int>(it - points.begin());
    };
    for (auto* line : lines) {
        const int a = indexOf(line->End1()), b = indexOf(line->End2());
        if (a < 0 || b < 0 || a == b) {
            engine::Debug::LogError("Way-point graph " + name() + ": line " + line->name() +
                                    " does not join two of its points; left out");
            continue;
        }
        // A line has no direction, so it is entered at both ends; walkers could otherwise cross it
        // one way only.
        baked[static_cast<std::size_t>(a)].next.push_back(b);
        baked[static_cast<std::size_t>(b)].next.push_back(a);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        baked[i].position = points[i]->transform()->position();
        if (baked[i].next.empty())
            engine::Debug::LogWarning("Way-point graph " + name() + ": point " + std::to_string(i) +
                                      " lies on no line");
        points[i]->Data = std::make_shared<WayPointData>(baked[i]);
    }
    // Replaces the whole list, so pointers obtained from At or FindNearestPoint before this are no
    // longer valid.
    WayPoints = std::move(baked);
    Check();
    // The objects go last, since their positions, types and ends are read above.
    for (auto* line : lines) engine::GameObject::DestroyImmediate(line->gameObject());
    for (auto* wp : points) engine::GameObject::DestroyImmediate(wp->gameObject());
    IsEditMode = false;
}

// The objects are made in list order, so made[i] stands for WayPoints[i] and neighbour indices can
// be used on it directly.
void WayPointsGraph::EditWayPoints() {
    std::vector<WayPoint*> made;
    made.reserve(WayPoints.size());
    for (const auto& d : WayPoints) {
        auto* go = engine::GameObject::Create("wp", transform());
        go->transform()->SetPosition(d.position);
        auto* wp = go->AddComponent<WayPoint>();
        wp->Type = d.type;
        wp->Graph = this;
        made.push_back(wp);
    }
    std::set<std::pair<int, int>> joined;
    for (const auto& d : WayPoints)
        for (int n : d.next) {
            if (n < 0 || n >= static_cast<int>(made.size()) || n == d.index) continue;
            // Each joined pair is listed at both ends. Ordering the indices turns 2 to 5 and 5 to
            // 2 into the same key (2, 5), so only the first makes a line.
            if (!joined.insert({std::min(d.index, n), std::max(d.index, n)}).second) continue;
            AddWPLine(made[static_cast<std::size_t>(d.index)], made[static_cast<std::size_t>(n)]);
        }
    IsEditMode = true;
}

// Also refuses a missing end and a line from a point to itself.
WayLine* WayPointsGraph::AddWPLine(WayPoint* wp1, WayPoint* wp2) {
    if (!wp1 || !wp2 || wp1 == wp2) return nullptr;
    for (auto* line : Lines())
        if (line->Joins(wp1, wp2)) return nullptr;
    auto* go = engine::GameObject::Create("line", transform());
    auto* line = go->AddComponent<WayLine>();
    line->Graph = this;
    line->WP1.Set(wp1);
    line->WP2.Set(wp2);
    line->UpdatePosition();
    return line;
}

engine::GameObject* WayPointsGraph::AddWPAtLine(WayLine* line) {
    if (!line) return nullptr;
    auto *a = line->End1(), *b = line->End2();
    if (!a || !b) return nullptr;
    auto* go = engine::GameObject::Create("wp", transform());
    go->transform()->SetPosition((a->transform()->position() + b->transform()->position()) * 0.5f);
    auto* wp = go->AddComponent<WayPoint>();
    wp->Graph = this;
    // The existing line A-B is shortened to A-new, and a second line then joins B to the new
    // point. Both ends were read beforehand, because B is no longer reachable through the line
    // after this.
    line->WP2.Set(wp);
    line->UpdatePosition();
    AddWPLine(b, wp);
    return go;
}

// To be called after a point has moved, as lines do not follow their ends by themselves.
void WayPointsGraph::UpdateWP(WayPoint* wp) {
    for (auto* line : Lines())
        if (line->End1() == wp || line->End2() == wp) line->UpdatePosition();
}

// Lines returns a separate list, so destroying objects while walking through it does not disturb
// the loop.
void WayPointsGraph::UpdateChildInfo() {
    for (auto* line : Lines())
        if (!line->End1() || !line->End2()) engine::GameObject::DestroyImmediate(line->gameObject());
}

QM_COMPONENT(WayPointsGraph, "WayPointsGraph");

// RespawnPoints is not stored, because Check derives it from WayPoints.
void WayPointsGraph::Describe(engine::Schema<WayPointsGraph>& s) {
    s.Field("WPGizmosSize", &WayPointsGraph::WPGizmosSize).Field("WayPoints", &WayPointsGraph::WayPoints);
}

QM_SERIALIZABLE(WayPointData, "WayPointData, Quillmere");

void WayPointData::Describe(engine::Schema<WayPointData>& s) {
    s.Field("position", &WayPointData::position)
        .Field("type", &WayPointData::type)
        .Field("index", &WayPointData::index)
        .Field("next", &WayPointData::next);
}
