/*
 * Switches a scene layer off on the first hide request and on again when the last one is
 * withdrawn. Hide moves the listed objects out of the layer before deactivating it, and Show puts
 * them back through three lists that share one index.
 */
#include "gui/windows/DisableWithoutAnimations.h"

std::vector<engine::Transform*> DisableWithoutAnimations::Animated() const {
    std::vector<engine::Transform*> out;
    for (auto& path : animationList)
        if (auto* t = engine::ui::ResolvePath(transform(), path)) out.push_back(t);
    return out;
}

void DisableWithoutAnimations::Hide() {
    if (numHide++ != 0) return;
    displ.clear();
    prevParents.clear();
    parked_.clear();
    for (engine::Transform* t : Animated()) {
        // An object at x = 3 stores 9997 here. Show subtracts that from wherever the object is by
        // then, so movement made while parked is kept.
        displ.push_back(HideTarget - t->position());
        prevParents.emplace_back(t->parent());
        parked_.emplace_back(t);
        // Detached before the layer goes inactive, since an inactive parent would deactivate it
        // too.
        t->SetParent(nullptr, true);
        t->SetPosition(HideTarget);
    }
    gameObject()->SetActive(false);
}

void DisableWithoutAnimations::Show() {
    if (numHide <= 0) return;  // more shows than hides: nothing to undo
    if (--numHide != 0) return;
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < parked_.size(); ++i) {
        engine::Transform* t = parked_[i].Get();
        if (!t) continue;
        t->SetPosition(t->position() - displ[i]);
        t->SetParent(prevParents[i].Get(), true);
    }
    displ.clear();
    prevParents.clear();
    parked_.clear();
}

QM_COMPONENT(DisableWithoutAnimations, "DisableWithoutAnimations");

void DisableWithoutAnimations::Describe(engine::Schema<DisableWithoutAnimations>& s) {
    s.Field("animationList", &DisableWithoutAnimations::animationList)
        .Field("HideTarget", &DisableWithoutAnimations::HideTarget);
}
