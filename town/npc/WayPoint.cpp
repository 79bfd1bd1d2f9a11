/*
 * Ties points and lines to the graph on their direct parent object, and keeps a line object
 * centred between its ends.
 */
#include "town/npc/WayPoint.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "town/npc/WayPointsGraph.h"

namespace {
// Looks one level up only; null without a parent or when the parent carries no graph.
WayPointsGraph* ParentGraph(const engine::Component* c) {
    auto* parent = c->gameObject()->parentObject();
    return parent ? parent->GetComponent<WayPointsGraph>() : nullptr;
}
}  // namespace

void WayPoint::OnStart() { Graph = ParentGraph(this); }

void WayLine::Awake() { Graph = ParentGraph(this); }

// Ends at (0, 0, 0) and (10, 4, 2) put the line at (5, 2, 1). With an end missing it stays where
// it is.
void WayLine::UpdatePosition() {
    auto *a = End1(), *b = End2();
    if (!a || !b) return;
    transform()->SetPosition((a->transform()->position() + b->transform()->position()) * 0.5f);
}

QM_COMPONENT(WayPoint, "WayPoint");
QM_COMPONENT(WayLine, "WayLine");

void WayPoint::Describe(engine::Schema<WayPoint>& s) {
    s.Base<IsometricPoint>().Field("Type", &WayPoint::Type).Field("NeighborSelector", &WayPoint::NeighborSelector);
}

void WayLine::Describe(engine::Schema<WayLine>& s) { s.Field("WP1", &WayLine::WP1).Field("WP2", &WayLine::WP2); }
