/*
 * Draws a walking graph as line objects gathered under one named holder below the graph's
 * transform, and removes them by destroying that holder. Draw begins with Hide, so repeated calls
 * leave a single picture. The lines are a snapshot: a point moved later shows at its new place
 * after the next Draw. The initializer at the end ties both functions to the collider switch of
 * the cheat hooks.
 */
#include "town/cheats/WayGraphLines.h"

#include <cmath>
#include <numbers>

#include "ho/cheats/CheatHooks.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/LineRenderer.h"
#include "town/npc/IsometricController.h"
#include "town/npc/WayPointsGraph.h"

namespace WayGraphLines {

namespace {
constexpr float kWidth = 1.f;   // world units
constexpr float kNearer = 1.f;  // drawn this far in front of the nearest point
constexpr int kRingSegments = 16;

engine::Color ColourOf(WayPointData::PointType type) {
    switch (type) {
        case WayPointData::PointType::RespawnPoint:
            return {1, 0.6f, 0.1f, 1};
        case WayPointData::PointType::AttackPoint:
            return {1, 0.15f, 0.15f, 1};
        default:
            return {0.1f, 0.9f, 1, 1};
    }
}

// Positions are taken in world space, so the parent's own placement does not shift them. The
// caller must set all `count` positions.
engine::LineRenderer* Line(engine::Transform* parent, const char* name, engine::Color colour, int count) {
    auto* line = engine::GameObject::Create(name, parent)->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = kWidth;
    line->startColor = line->endColor = colour;
    line->SetPositionCount(count);
    return line;
}
}  // namespace

void Hide(WayPointsGraph& graph) {
    // Destroyed at once, since Draw creates a holder of the same name right afterwards.
    if (auto* old = graph.transform()->Find(HolderName)) engine::GameObject::DestroyImmediate(old->gameObject());
}

void Draw(WayPointsGraph& graph) {
    Hide(graph);
    auto* holder = engine::GameObject::Create(HolderName, graph.transform())->transform();
    // Smaller z is nearer to the viewer. The search starts at 0, so points at 5 and 8 give -1,
    // while points at -5 and 2 give -6.
    float z = 0;
    for (const auto& p : graph.WayPoints) z = std::min(z, p.position.z);
    z -= kNearer;
    for (const auto& p : graph.WayPoints) {
        auto* ring = Line(holder, "Point", ColourOf(p.type), kRingSegments + 1);
        // Sixteen segments need 17 positions: k = 16 is a full turn and lands on the spot of k =
        // 0, which closes the ring. k = 4 is its top.
        for (int k = 0; k <= kRingSegments; ++k) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kRingSegments;
            ring->SetPosition(k, {p.position.x + graph.WPGizmosSize * std::cos(a),
                                  p.position.y + graph.WPGizmosSize * std::sin(a), z});
        }
        // Each undirected line once, from its lower index.
        for (const int n : p.next) {
            const auto* other = graph.At(n);
            // If points 2 and 5 name each other, the segment is drawn at 2 and skipped at 5. A
            // link from a point to itself is skipped too, as is an index the graph does not know.
            if (!other || n <= p.index) continue;
            auto* segment = Line(holder, "Line", {1, 1, 1, 1}, 2);
            segment->SetPosition(0, {p.position.x, p.position.y, z});
            segment->SetPosition(1, {other->position.x, other->position.y, z});
        }
    }
}

namespace {
[[maybe_unused]] const bool wayGraphLinesInstalled = [] {
    // The collider view shows the map's graph too, beside whatever else it shows.
    CheatHooks::showColliders = [previous = CheatHooks::showColliders](bool shown) {
        // The earlier handler runs first and does not depend on the graph, so it still works when
        // there is no controller.
        if (previous) previous(shown);
        auto* controller = IsometricController::Instance();
        auto* graph = controller ? controller->WayPoints() : nullptr;
        if (graph) shown ? Draw(*graph) : Hide(*graph);
    };
    return true;
}();
}  // namespace

}  // namespace WayGraphLines
