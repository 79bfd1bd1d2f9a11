#pragma once
// Snaps a scroll view to one child of its object (a grid inside the scroll view's panel): it centres on a
// chosen child with the panel's spring, re-centres on the nearest child when a drag ends, and tells when
// the spring has arrived.
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"

namespace engine::ui {

class UIScrollView;

class UICenterOnChild : public Behaviour {
public:
    // The spring's strength: the panel closes the way by SpringLerp(strength) per unscaled frame and snaps
    // onto the target once within 0.1 units; 8 settles a page in about half a second without overshoot.
    float springStrength = 8;
    Event<> onFinished;

    // The child centred last (or being centred); null before the first centring.
    GameObject* centeredObject() const { return centered_.Get(); }
    // Centres on the active child nearest the panel's centre; nothing without an active child.
    void Recenter();
    // Springs the scroll view so that `target` (a child of this object) sits at the panel's centre.
    void CenterOn(Transform* target);

    static void Describe(Schema<UICenterOnChild>& s) { s.Field("springStrength", &UICenterOnChild::springStrength); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    UIScrollView* ScrollView() const;
    Vector3 PanelCentre() const;

    Ref<GameObject> centered_;
    Ref<UIScrollView> hooked_;
    Connection dragFinished_{};
};

}  // namespace engine::ui
