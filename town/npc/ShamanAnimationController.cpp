/*
 * Keeps the skeleton animation and the particles in step with crafting. On start it reads the
 * current crafting state once, then follows the start and done events of CraftingHooks until it is
 * destroyed. Each state change sets the particles first and then the clip on track 0, so the
 * particles still switch when no usable widget is found.
 */
#include "town/npc/ShamanAnimationController.h"

#include "content/skeleton/UISkeletonWidget.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "town/npc/CraftingHooks.h"

// Resolves the widget on every call: the assigned one first, then one on the same object. It is
// initialised on demand, and null comes back if it is still not valid, so callers must test the
// result.
UISkeletonWidget* ShamanAnimationController::Widget() {
    auto* w = skeleton.Get(this);
    if (!w) w = gameObject()->GetComponent<UISkeletonWidget>();
    if (w && !w->IsValid()) w->Initialize(false);
    return w && w->IsValid() ? w : nullptr;
}

// A craft already running goes straight to the working loop; the opening clip belongs only to a
// craft that begins while this object listens.
void ShamanAnimationController::Start() {
    if (CraftingHooks::IsAnyCrafting())
        CraftAnimation();
    else
        IdleAnimation();
    CraftingHooks::OnCraftStarted.Add(this, &ShamanAnimationController::StartCraftAnimation);
    CraftingHooks::OnCraftDone.Add(this, &ShamanAnimationController::IdleAnimation);
    listening_ = true;
}

void ShamanAnimationController::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // Listeners exist only once Start has run, so an object destroyed before that has nothing to
    // remove.
    if (!listening_) return;
    CraftingHooks::OnCraftStarted.Remove(this, &ShamanAnimationController::StartCraftAnimation);
    CraftingHooks::OnCraftDone.Remove(this, &ShamanAnimationController::IdleAnimation);
}

void ShamanAnimationController::Particles(bool play) {
    for (auto& p : particles)
        if (auto* system = p.Get(this)) {
            if (play)
                system->Play(true);
            else
                system->Stop(false, true);
        }
}

void ShamanAnimationController::IdleAnimation() {
    Particles(false);
    if (auto* w = Widget()) w->AnimationState()->SetAnimation(0, "idle", true);
}

void ShamanAnimationController::StartCraftAnimation() {
    Particles(true);
    if (auto* w = Widget()) {
        w->AnimationState()->SetAnimation(0, "craftbeginning", false);
        // Queued behind the opening on the same track, so the loop takes over when that clip,
        // which does not repeat, is through.
        w->AnimationState()->AddAnimation(0, "craft", true, 0);
    }
}

void ShamanAnimationController::CraftAnimation() {
    Particles(true);
    if (auto* w = Widget()) w->AnimationState()->SetAnimation(0, "craft", true);
}

QM_COMPONENT(ShamanAnimationController, "ShamanAnimationController");

void ShamanAnimationController::Describe(engine::Schema<ShamanAnimationController>& s) {
    s.Field("skeleton", &ShamanAnimationController::skeleton).Field("particles", &ShamanAnimationController::particles);
}
