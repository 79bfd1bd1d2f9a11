/*
 * Springs a panel toward a target: Advance computes a step, hands the difference to
 * UIPanel::MoveContent, and disables the component on arrival. Begin reuses the object's existing
 * spring, if it has one.
 */
#include "platform/ui/panels/SpringPanel.h"

#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/engine/scenes/Time.h"

namespace engine::ui {

QM_COMPONENT(SpringPanel, "SpringPanel");

SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 pos, float strength) {
    if (!go || !go->GetComponent<UIPanel>()) return nullptr;
    auto* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // Drops the callback of a spring still under way, so a caller must set its own after Begin
    // returns.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Update() { Advance(Time::unscaledDeltaTime()); }

void SpringPanel::Advance(float deltaTime) {
    auto* panel = GetComponent<UIPanel>();
    if (!panel || !enabled()) return;
    const Vector3 before = transform()->localPosition();
    Vector3 after = uimath::SpringLerp(before, target, strength, deltaTime);
    bool arrived = false;
    if ((after - target).Magnitude() < 0.1f) {
        after = target;
        arrived = true;
    }
    panel->MoveContent(after - before);
    if (auto* sv = GetComponent<UIScrollView>()) sv->UpdateScrollbars(false);
    if (!arrived) return;
    SetEnabled(false);
    if (onFinished) {
        // Moved out before the call, so that the callback can start a new spring with its own
        // onFinished without losing it.
        auto done = std::move(onFinished);
        onFinished = nullptr;
        done();
    }
}

}  // namespace engine::ui
