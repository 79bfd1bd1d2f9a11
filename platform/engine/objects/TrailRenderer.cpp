/*
 * Leaves points behind a moving object, ages them and derives width and colour from age. Trails
 * enter a shared list on construction and leave it on destruction; UpdateAll steps those on active
 * objects by the frame's time.
 */
#include "platform/engine/objects/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

namespace engine {
namespace {
std::vector<TrailRenderer*>& Trails() {
    static std::vector<TrailRenderer*> all;
    return all;
}
}  // namespace

TrailRenderer::TrailRenderer() { Trails().push_back(this); }

TrailRenderer::~TrailRenderer() { std::erase(Trails(), this); }

std::shared_ptr<Material> TrailRenderer::material() {
    auto materials = sharedMaterials();
    if (materials.empty()) materials.resize(1);
    // Copies when the slot still holds a shared material or has been emptied, so that changes made
    // through the result do not reach other users of the shared one.
    if (!ownMaterial_ || !materials[0]) {
        materials[0] = materials[0] ? Material::Copy(*materials[0]) : std::make_shared<Material>();
        ownMaterial_ = true;
        SetSharedMaterials(materials);
    }
    return materials[0];
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[std::size_t(index)].position;
}

float TrailRenderer::WidthAt(float age) const {
    // With time 5, an age of 2.5 gives t = 0.5, midway between the two widths. A time of zero or
    // less gives the end width and avoids the division.
    const float t = time > 0 ? age / time : 1.f;
    return mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color TrailRenderer::ColorAt(float age) const {
    const float t = time > 0 ? mathf::Clamp01(age / time) : 1.f;
    Color c = Color::Lerp(startColor, endColor, t);
    // GetColor answers white when no tint was set, which leaves the colour unchanged.
    if (!sharedMaterials().empty() && sharedMaterials()[0]) c = c * sharedMaterials()[0]->GetColor("_TintColor");
    return c;
}

void TrailRenderer::Step(float seconds) {
    // Ageing comes before adding, so a new point ends the step at age 0.
    for (Point& p : points_) p.age += seconds;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting || !transform()) return;
    const Vector3 here = transform()->position();
    // Measured from the last point, not the last frame: with a minimum of 0.1, two moves of 0.06
    // in one direction leave a point on the second. An empty trail gets a point even when the
    // object stands still.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, 0});
}

void TrailRenderer::UpdateAll() {
    const float dt = Time::deltaTime();
    // A copy: nothing here should add or remove trails, but a destroyed object's trail must not be stepped.
    const std::vector<TrailRenderer*> trails = Trails();
    for (TrailRenderer* t : trails) {
        GameObject* go = t->gameObject();
        if (!t->IsAlive() || !go || !go->activeInHierarchy()) continue;
        t->Step(dt);
    }
}

Bounds TrailRenderer::bounds() const {
    const Vector3 here = transform() ? transform()->position() : Vector3{};
    // Starts at the object because the trail reaches it, beyond the newest point.
    Bounds b(here, {});
    for (const Point& p : points_) b.Encapsulate(p.position);
    // Width changes linearly with age, so the widest place is at one of the ends.
    const float w = std::max(WidthAt(0), WidthAt(time)) * 0.5f;
    b.extents = b.extents + Vector3{w, w, 0};
    return b;
}

QM_COMPONENT(TrailRenderer, "TrailRenderer");

}  // namespace engine
