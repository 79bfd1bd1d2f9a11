/*
 * Draws an adapter's world polygons as closed line objects under one named holder child. Drawing
 * first removes the old holder, and hiding deletes it with its lines. A static initializer hooks
 * this to the collider view, which then runs it over the table's adapters. The lines are a
 * snapshot: nothing here redraws them when an item moves.
 */
#include "PolygonLines.h"

#include "ho/cheats/CheatHooks.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "minigames/pairs/geometry/PolygonsController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/LineRenderer.h"

namespace Geometry::Poligon {

namespace {
constexpr float kWidth = 1.5f;            // world units
constexpr float kNearer = 0.5f;           // drawn this far in front of the item
const engine::Color kColour{0, 1, 0, 1};  // plain green reads over every picture
}  // namespace

engine::GameObject* DrawLines(const ConvexPolygon2D& polygon, engine::Transform* parent, float z) {
    const auto& points = polygon.Points;
    if (points.size() < 2) return nullptr;
    auto* go = engine::GameObject::Create("Polygon", parent);
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = kWidth;
    line->startColor = line->endColor = kColour;
    // One position more than points: a triangle gets 4, and i = 3 wraps to point 0 to close the
    // line.
    line->SetPositionCount(static_cast<int>(points.size()) + 1);
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const Point2D& p = points[i % points.size()];
        line->SetPosition(static_cast<int>(i), {p.X, p.Y, z});
    }
    return go;
}

void HideLines(MeshColliderToPolygonsAdapter& adapter) {
    // Destroyed at once, since DrawLines adds a holder of the same name next and Find must not
    // meet the old one.
    if (auto* old = adapter.transform()->Find(PolygonLinesName))
        engine::GameObject::DestroyImmediate(old->gameObject());
}

void DrawLines(MeshColliderToPolygonsAdapter& adapter) {
    HideLines(adapter);
    auto* holder = engine::GameObject::Create(PolygonLinesName, adapter.transform());
    const float z = adapter.transform()->position().z - kNearer;
    for (const auto& polygon : adapter.Polygons()) DrawLines(polygon, holder->transform(), z);
}

void ShowTableLines(bool shown) {
    auto* controller = PolygonsController::Instance();
    if (!controller) return;
    for (auto* adapter : controller->Items())
        if (adapter) shown ? DrawLines(*adapter) : HideLines(*adapter);
}

namespace {
[[maybe_unused]] const bool polygonLinesInstalled = [] {
    // The collider view of the developer window shows the table's polygons, beside what else it shows.
    CheatHooks::showColliders = [previous = CheatHooks::showColliders](bool shown) {
        // The earlier hook may be empty; when set it still runs, and first.
        if (previous) previous(shown);
        ShowTableLines(shown);
    };
    return true;
}();
}  // namespace

}  // namespace Geometry::Poligon
