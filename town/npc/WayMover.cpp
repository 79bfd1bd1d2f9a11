/*
 * Walks a sprite along the way-point graph without end. Start snaps the goal to the nearest point,
 * and each Update then moves a step toward it. On arrival the next neighbour is drawn at random
 * and the clip is chosen again for the new heading. The current leg is held as two graph indices,
 * so the point records are looked up afresh each time.
 */
#include "town/npc/WayMover.h"

#include <cmath>

#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"
#include "town/npc/IsometricController.h"
#include "town/npc/WalkerRandom.h"
#include "town/npc/WayPointsGraph.h"

namespace {
// Removes each occurrence of the three suffixes, so any directional clip yields the common base:
// "walker_Down" becomes "walker", from which Start builds "walker_Up" and the others.
std::string WithoutDirections(std::string name) {
    for (const char* suffix : {"_Up", "_Down", "_Right"})
        for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix))
            name.erase(at, std::char_traits<char>::length(suffix));
    return name;
}
}  // namespace

// The first graph found is kept. While none is found the search repeats on the next call, so a
// controller that appears later is still picked up.
WayPointsGraph* WayMover::Graph() {
    if (!graph_) {
        if (auto* g = WayGraph.Get(this))
            graph_ = g;
        else if (auto* controller = IsometricController::Instance())
            graph_ = controller->WayPoints();
    }
    return graph_.Get();
}

void WayMover::Start() {
    sprite_ = GetSprite();
    animator_ = gameObject()->GetComponent<engine::AtlasSpriteAnimator>();
    if (auto* animator = animator_.Get()) {
        const auto* clip = animator->CurrentClip();
        const std::string base = WithoutDirections(clip ? clip->name : animator->defaultClip);
        animationUp = base + "_Up";
        animationDown = base + "_Down";
        animationRight = base + "_Right";
    }
    auto* graph = Graph();
    const auto* nearest = graph ? graph->FindNearestPoint(transform()->position().xy()) : nullptr;
    // The target stays -1 here, for which At returns null, so every later Update returns at once.
    if (!nearest) {
        engine::Debug::LogWarning("Way mover " + gameObject()->name() + " has no way point to walk to; it stays");
        return;
    }
    // With both indices equal the first leg has no origin to avoid, and every neighbour of the
    // nearest point can be drawn.
    targetPoint = prevPoint = nearest->index;
    UpdateAnimation();
}

void WayMover::MoveToTargetPoint() {
    auto* graph = Graph();
    const auto* target = graph ? graph->At(targetPoint) : nullptr;
    if (!target) return;
    const engine::Vector3 p = MoveTowards(transform()->position(), target->position, Speed * engine::Time::deltaTime());
    transform()->SetPosition(p);
    const engine::Vector3 d = p - target->position;
    // MoveTowards returns the target itself once it is within one step, so this holds on arrival.
    // At speed 50 and a frame of 0.02 s a step is 1 unit; what is left of the last step is not
    // carried into the next leg.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        FindNextPoint();
        UpdateAnimation();
    }
}

void WayMover::FindNextPoint() {
    auto* graph = Graph();
    const auto* target = graph ? graph->At(targetPoint) : nullptr;
    if (!target) return;
    std::vector<int> candidates = target->next;
    // With neighbours 2, 5 and 7 and arrival from 5, the draw is between 2 and 7. A sole neighbour
    // 5 is kept, which turns the walker back.
    if (candidates.size() > 1) std::erase(candidates, prevPoint);
    if (candidates.empty()) {
        // A stuck walker arrives again on every frame, so the flag limits the warning to one.
        if (!warnedStuck_)
            engine::Debug::LogWarning("Way mover " + gameObject()->name() + " stands on a point without neighbours");
        warnedStuck_ = true;
        return;
    }
    prevPoint = targetPoint;
    targetPoint = WalkerRandom::GetRandomElement(candidates);
}

void WayMover::UpdateAnimation() {
    auto* animator = animator_.Get();
    auto* graph = Graph();
    const auto* target = graph ? graph->At(targetPoint) : nullptr;
    if (!animator || !target) return;
    const engine::Vector3 at = transform()->position();
    const float dx = target->position.x - at.x, dy = target->position.y - at.y;
    const std::string* clip;
    bool mirrored = false;
    // The larger axis decides: (-30, 10) plays the side clip mirrored, (5, -8) the down clip.
    // Equal sizes count as vertical, and a zero offset gives down.
    if (std::fabs(dx) > std::fabs(dy)) {
        mirrored = !(dx > 0);
        clip = &animationRight;
    } else {
        clip = dy > 0 ? &animationUp : &animationDown;
    }
    if (auto* sprite = sprite_.Get()) sprite->flipX = mirrored;
    const auto* current = animator->CurrentClip();
    // A clip that is already playing is left alone, so it does not restart at each point along a
    // straight street.
    if (!current || current->name != *clip)
        if (!animator->Play(*clip)) engine::Debug::LogWarning(*clip + " animation wasn't found.");
}

QM_COMPONENT(WayMover, "WayMover");

void WayMover::Describe(engine::Schema<WayMover>& s) {
    s.Field("WayGraph", &WayMover::WayGraph).Field("Speed", &WayMover::Speed);
}
