/*
 * Holds the arithmetic behind layout and scrolling: pivot fractions, widget bounds, constraining
 * offsets and spring steps. Bounds are gathered by a recursive walk that feeds widget corners into
 * a builder. The spring functions use exponential decay, so for an unchanged target and strength,
 * two short steps cover the same way as one long step. No state is kept between calls;
 * SpringDampen hands the remaining velocity back through its argument.
 */
#include "platform/ui/layout/UIMath.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/widgets/UIWidget.h"
#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft: return {0, 1};
        case Pivot::Top: return {0.5f, 1};
        case Pivot::TopRight: return {1, 1};
        case Pivot::Left: return {0, 0.5f};
        case Pivot::Center: return {0.5f, 0.5f};
        case Pivot::Right: return {1, 0.5f};
        case Pivot::BottomLeft: return {0, 0};
        case Pivot::Bottom: return {0.5f, 0};
        case Pivot::BottomRight: return {1, 0};
    }
    // Reached only by a value outside the enum, which counts as centred.
    return {0.5f, 0.5f};
}

namespace uimath {
namespace {

// Grows a box around points. The flag makes the first point the starting box; otherwise the origin
// would be included in every result.
struct BoundsBuilder {
    bool any = false;
    Vector3 lo, hi;
    void Add(Vector3 p) {
        if (!any) {
            lo = hi = p;
            any = true;
            return;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Bounds Result() const { return any ? Bounds((lo + hi) * 0.5f, hi - lo) : Bounds(); }
};

void Collect(const Transform* relativeTo, const GameObject* go, bool considerInactive, bool considerChildren,
             BoundsBuilder& out) {
    if (!go || !go->IsAlive()) return;
    // Ends the whole branch, as nothing below an inactive object is active in the hierarchy.
    if (!considerInactive && !go->activeInHierarchy()) return;
    // A disabled widget adds no corners, but its children are still visited.
    if (auto* w = go->GetComponent<UIWidget>(); w && (considerInactive || w->enabled())) {
        for (const Vector3& c : w->worldCorners()) out.Add(relativeTo ? relativeTo->InverseTransformPoint(c) : c);
    }
    if (!considerChildren) return;
    for (auto& ch : go->children()) Collect(relativeTo, ch.get(), considerInactive, true, out);
}

}  // namespace

Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content, bool considerInactive,
                                     bool considerChildren) {
    if (!content) return {};
    BoundsBuilder b;
    Collect(relativeTo, content->gameObject(), considerInactive, considerChildren, b);
    return b.Result();
}

Bounds CalculateAbsoluteWidgetBounds(const Transform* content) {
    return CalculateRelativeWidgetBounds(nullptr, content, false, true);
}

Vector2 ConstrainOffset(Vector2 contentMin, Vector2 contentMax, Vector2 areaMin, Vector2 areaMax) {
    // On each axis the allowed offsets lie between the one that aligns the low edges and the one that aligns
    // the high edges; the smallest move into that range is the answer.
    auto axis = [](float cMin, float cMax, float aMin, float aMax) {
        float low = aMin - cMin, high = aMax - cMax;
        // Content -20 to 30 in area 0 to 100 gives low 20 and high 70, so it moves by 20. Content
        // 0 to 300 in area 50 to 150 gives 50 and -150, a range that contains 0, so it stays.
        // Larger content reverses the two, and std::clamp needs them in order.
        return std::clamp(0.f, std::min(low, high), std::max(low, high));
    };
    return {axis(contentMin.x, contentMax.x, areaMin.x, areaMax.x), axis(contentMin.y, contentMax.y, areaMin.y, areaMax.y)};
}

Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime) {
    if (deltaTime <= 0) return {};
    constexpr float framesPerSecond = 60.f;
    // Without decay the velocity stays constant, and the formula below would divide by zero.
    if (strength <= 0) return velocity * (framesPerSecond * deltaTime);
    const float keep = std::exp(-strength * deltaTime);
    // The decaying velocity summed over the step. As time goes on the total approaches velocity *
    // 60 / strength: 3 at strength 9 travels 20 units in all.
    Vector3 moved = velocity * (framesPerSecond * (1.f - keep) / strength);
    velocity = velocity * keep;
    return moved;
}

Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime) {
    if (deltaTime <= 0) return from;
    // Strength 10 over 0.1 s covers about 63% of the way. A negative strength gives a negative
    // share, which the clamp turns into no movement.
    const float share = 1.f - std::exp(-strength * deltaTime);
    return Vector3::Lerp(from, to, std::clamp(share, 0.f, 1.f));
}

Vector3 WorldToLocalDelta(const Transform* t, Vector3 worldDelta) {
    if (!t) return worldDelta;
    const Vector3 origin = t->position();
    // Subtracting the transformed origin cancels the translation, leaving just rotation and scale
    // applied to the offset.
    return t->InverseTransformPoint(origin + worldDelta) - t->InverseTransformPoint(origin);
}

}  // namespace uimath
}  // namespace engine::ui
