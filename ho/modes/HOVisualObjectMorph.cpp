/*
 * Runs one of two objects that fade in and out in turn through the cycle Show, HideAnimation,
 * Hide, ShowAnimation. Init sets the starting state and subscribes to both objects, StartAnimation
 * enables the component, and Update then drives Step. The cycle ends when either object starts its
 * action: the taken one becomes fully visible, the other hides and finishes together with it.
 */
#include "HOVisualObjectMorph.h"

#include "ho/HOSettingsModel.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/HOController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

QM_COMPONENT(HOVisualObjectMorph, "HOVisualObjectMorph");

void HOVisualObjectMorph::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Stays disabled until StartAnimation, so no time is counted between Init and the start of the
    // cycle.
    SetEnabled(false);
    collider = gameObject()->GetComponent<engine::Collider>();
}

void HOVisualObjectMorph::OnDestroyed() {
    Unsubscribe();
    SceneBehaviourEx::OnDestroyed();
}

// The order matters: GetStateTime needs the state and the durations, and SetAlpha works through
// the sprite reference stored just before it. The pair must already carry its morph component
// here, or pairMorph stays null.
void HOVisualObjectMorph::Init(HOVisualObject* thisObject, HOVisualObject* pairObject, AnimStateType start) {
    thisVO = thisObject;
    pairVO = pairObject;
    animState = start;
    if (HOController::IsExists())
        if (const auto settings = HOController::Instance()->HOSettings()) {
            ShowTime = settings->MorphShowTime;
            CrossfadeTime = settings->MorphCrossfadeTime;
        }
    stateTimeRemained = GetStateTime();
    sprite = GetSprite();
    SetAlpha(animState == AnimStateType::Show ? 1.f : 0.f);
    pairMorph = pairObject ? pairObject->gameObject()->GetComponent<HOVisualObjectMorph>() : nullptr;
    if (thisObject) thisObject->VisualObjectStartAction.Add(this, &HOVisualObjectMorph::ThisVisualObjectStartAction);
    if (pairObject) pairObject->VisualObjectStartAction.Add(this, &HOVisualObjectMorph::PairVisualObjectStartAction);
}

// Shown and hidden last equally long, and so do both fades. Partners that start in Show and Hide
// with the same durations therefore stay opposite.
float HOVisualObjectMorph::GetStateTime() const {
    return animState == AnimStateType::Show || animState == AnimStateType::Hide ? ShowTime : CrossfadeTime;
}

void HOVisualObjectMorph::SetAlpha(float a) {
    if (auto* s = sprite.Get()) {
        auto c = s->color();
        c.a = a;
        s->SetColor(c);
    }
}

float HOVisualObjectMorph::Alpha() const {
    auto* s = sprite.Get();
    return s ? s->color().a : 0.f;
}

void HOVisualObjectMorph::SetCollider(bool on) {
    if (auto* c = collider.Get()) c->SetEnabled(on);
}

void HOVisualObjectMorph::StartAnimation() {
    SetEnabled(true);
    SetCollider(animState == AnimStateType::Show);
    state = StateType::Active;
}

void HOVisualObjectMorph::StopAnimation() { SetEnabled(false); }
void HOVisualObjectMorph::ShowStart() { SetCollider(true); }
void HOVisualObjectMorph::Show() { SetAlpha(1.f); }

void HOVisualObjectMorph::Hide() {
    SetAlpha(0.f);
    SetCollider(false);
}

void HOVisualObjectMorph::Update() { Step(engine::Time::deltaTime()); }

// Makes at most one transition per call, and the new state gets its full time however large `dt`
// was. The second switch then works on the new state within the same frame.
void HOVisualObjectMorph::Step(float dt) {
    stateTimeRemained -= dt;
    if (stateTimeRemained <= 0) {
        switch (animState) {
            case AnimStateType::Show:
                animState = AnimStateType::HideAnimation;
                break;
            case AnimStateType::Hide:
                animState = AnimStateType::ShowAnimation;
                // The object can be tapped from the start of its fade-in, and stays so through the
                // fade-out until Hide.
                ShowStart();
                break;
            case AnimStateType::ShowAnimation:
                animState = AnimStateType::Show;
                Show();
                break;
            case AnimStateType::HideAnimation:
                animState = AnimStateType::Hide;
                Hide();
                break;
        }
        stateTimeRemained = GetStateTime();
    }
    switch (animState) {
        case AnimStateType::Show:
            SetCollider(true);
            break;
        case AnimStateType::Hide:
            SetCollider(false);
            break;
        case AnimStateType::ShowAnimation:
            // With a crossfade of 2 s and 1.5 s left, the fade-in stands at 0.25 and the fade-out
            // below at 0.75, so the two partners add up to 1.
            SetAlpha((CrossfadeTime - stateTimeRemained) / CrossfadeTime);
            break;
        case AnimStateType::HideAnimation:
            SetAlpha(stateTimeRemained / CrossfadeTime);
            break;
    }
}

// The object may be taken in the middle of a fade, so the cycle stops and it is made fully opaque
// for its own effect.
void HOVisualObjectMorph::ThisVisualObjectStartAction(HOVisualObject*) {
    state = StateType::Finish;
    Unsubscribe();
    SetEnabled(false);
    SetAlpha(1.f);
}

// The pair was taken. Its morph drops its handlers on its own pair, and this object leaves the
// cycle and hides, unless it is being picked up itself and must stay visible.
void HOVisualObjectMorph::PairVisualObjectStartAction(HOVisualObject*) {
    state = StateType::Finish;
    Unsubscribe();
    if (auto* partner = pairMorph.Get()) partner->UnsubscribeFromPair();
    SetEnabled(false);
    auto* self = thisVO.Get();
    if (self && self->ObjectInPickUpProcess()) return;
    Hide();
    // Subscribed only now, because the Unsubscribe above removes this handler as well.
    if (auto* pair = pairVO.Get())
        pair->VisualObjectEndAction.Add(this, &HOVisualObjectMorph::PairVisualObjectEndAction);
}

// Finishes this object when its partner's action ends, so finding one of the two settles both. The
// handler is removed first and so runs once.
void HOVisualObjectMorph::PairVisualObjectEndAction(HOVisualObject*) {
    if (auto* pair = pairVO.Get())
        pair->VisualObjectEndAction.Remove(this, &HOVisualObjectMorph::PairVisualObjectEndAction);
    if (auto* self = thisVO.Get()) self->EndAction();
}

void HOVisualObjectMorph::Unsubscribe() {
    if (auto* self = thisVO.Get())
        self->VisualObjectStartAction.Remove(this, &HOVisualObjectMorph::ThisVisualObjectStartAction);
    UnsubscribeFromPair();
}

// Separate from Unsubscribe so that a partner can cut just this link while the handler on its own
// object stays.
void HOVisualObjectMorph::UnsubscribeFromPair() {
    if (auto* pair = pairVO.Get()) {
        pair->VisualObjectStartAction.Remove(this, &HOVisualObjectMorph::PairVisualObjectStartAction);
        pair->VisualObjectEndAction.Remove(this, &HOVisualObjectMorph::PairVisualObjectEndAction);
    }
}
