/*
 * Picks a random sticking point for a pulled copy and switches on the magnet's leaving clip. The
 * two calls share no state beyond the references set in the template, so neither has to come
 * first.
 */
#include "GUIMagnetDetector.h"

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

QM_COMPONENT(GUIMagnetDetector, "GUIMagnetDetector");

engine::Transform* GUIMagnetDetector::GetPosition() {
    std::vector<engine::Transform*> points;
    // References that do not resolve are left out before the draw, so the points that remain share
    // the chance equally.
    for (const auto& ref : magnetPoints)
        if (auto* t = ref.Get(this)) points.push_back(t);
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(points.size())))];
}

void GUIMagnetDetector::Hide() {
    auto* animator = Animator.Get(this);
    if (!animator) animator = gameObject()->GetComponentInParent<engine::ClipAnimator>();
    if (!animator) {
        engine::Debug::LogWarning(gameObject()->name() + ": no animator to play the magnet's leaving clip");
        return;
    }
    animator->SetBool(OutSwitch, true);
}

void GUIMagnetDetector::Describe(engine::Schema<GUIMagnetDetector>& s) {
    s.Base<GUIDetector>()
        .Field("magnetPoints", &GUIMagnetDetector::magnetPoints)
        .Field("Animator", &GUIMagnetDetector::Animator);
}
