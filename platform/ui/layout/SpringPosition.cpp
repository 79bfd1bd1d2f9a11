/*
 * Eases a local position toward a target frame by frame, unaffected by time scale, and reports
 * arrival once. Begin reuses the object's spring, so a new call replaces the motion under way.
 */
#include "platform/ui/layout/SpringPosition.h"

#include "platform/engine/scenes/Time.h"
#include "platform/ui/layout/UIMath.h"

namespace engine::ui {

QM_COMPONENT(SpringPosition, "SpringPosition");

SpringPosition* SpringPosition::Begin(GameObject* go, Vector3 pos, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPosition>();
    if (!sp) sp = go->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    // Drops the callback of the replaced motion; callers set theirs after Begin returns.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPosition::Update() { Advance(Time::unscaledDeltaTime()); }

void SpringPosition::Advance(float deltaTime) {
    if (!enabled()) return;
    Vector3 at = uimath::SpringLerp(transform()->localPosition(), target, strength, deltaTime);
    const bool arrived = (at - target).Magnitude() < 0.1f;
    transform()->SetLocalPosition(arrived ? target : at);
    if (!arrived) return;
    SetEnabled(false);
    // Disabling first and moving the callback out lets it call Begin and set a new onFinished
    // without either being undone here.
    if (auto done = std::move(onFinished)) {
        onFinished = nullptr;
        done();
    }
}

}  // namespace engine::ui
