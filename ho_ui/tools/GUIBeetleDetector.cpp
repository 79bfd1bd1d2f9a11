/*
 * Runs the beetle as a chain of a frame step, named delayed calls and tweens. OnUpdate picks the
 * nearest entry of DetectedObjects and steers pose, glow and head; resting on an object schedules
 * RunBeetleFly, which empties that list and so halts the steering. The flight then schedules the
 * pick-up and the return, and the find events of the play refill the list. Separately, the timer
 * leads to EndOfLifetime, which fades the beetle and schedules SynteticDestroy. The callbacks
 * capture this, so the connections and the timer are released in OnDestroyed.
 */
#include "GUIBeetleDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "HOBeetleHint.h"
#include "content/audio/SoundObject.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Extensions.h"
#include "core/timers/Timer.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho_ui/hud/HOHintOverlays.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/DelayedCalls.h"
#include "platform/engine/scenes/Input.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputManager.h"
#include "scene/VXHelper.h"

QM_COMPONENT(GUIBeetleDetector, "GUIBeetleDetector");

namespace {

// The shortest signed turn from `from` to `to`, in (-180, 180].
float BeetleDeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and stays within one turn, so a single correction is
    // enough: 350 to 10 gives -340, then 20; 180 to 0 gives -180, then 180.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

// ---- poses

void GUIBeetleDetector::SetCurrentFindWingsState(float value) {
    // The pose is stored even during the fly clip, so DoRoundBeetleComplete can put the wings back
    // to the latest value. Speed 0 turns the find clip into a still pose at that progress.
    wingsPose_ = std::clamp(value, 0.f, 1.f);
    auto* wings = Wings();
    // The fly clip plays on its own while the beetle is in the air.
    if (wings && wings->State() != FlyClip) {
        wings->SetSpeed(0);
        wings->Play(FindClip, wingsPose_);
    }
}

float GUIBeetleDetector::CurrentFindLightState() const {
    auto* light = LightAnimation.Get(this);
    return light ? light->Speed() : 1.f;
}

void GUIBeetleDetector::SetCurrentFindLightState(float value) {
    if (auto* light = Light()) light->SetSpeed(std::clamp(value, 1.f, 5.f));
}

float GUIBeetleDetector::TargetAngle(engine::Vector2 v) {
    const float length = std::hypot(v.x, v.y);
    if (length < 1e-15f) return 0;
    // The clamp keeps a rounding error from taking acos out of its domain. acos gives only 0 to
    // 180, so the sign of x picks the side: (-1, 0) gives 90, (1, 0) gives 360 - 90 = 270.
    // Straight up stays 0 instead of becoming 360.
    const float a = std::acos(std::clamp(v.y / length, -1.f, 1.f)) * 180.f / 3.14159265358979f;
    if (a == 0) return 0;
    return v.x >= 0 ? 360.f - a : a;
}

// True when no clip is missing. A missing animator counts as lacking its clips, so without wings
// both wing names are listed. why is overwritten on success too, with an empty text.
bool GUIBeetleDetector::HasItsClips(std::string* why) {
    std::string missing;
    auto* wings = Wings();
    auto* light = Light();
    if (!wings || !wings->Clip(FindClip)) missing += " " + FindClip;
    if (!wings || !wings->Clip(FlyClip)) missing += " " + FlyClip;
    if (!light || !light->Clip(FindLightClip)) missing += " " + FindLightClip;
    if (why) *why = missing;
    return missing.empty();
}

// ---- start

bool GUIBeetleDetector::OnEnableManual() {
    // A failed Init leaves before anything is subscribed or started.
    if (!Init()) return false;
    started_ = true;
    restLocal_ = transform()->localPosition();
    auto* wings = Wings();
    // Read before the find pose is set below, since that call may replace the clip that was
    // playing.
    defaultClip = wings && !wings->State().empty() ? wings->State() : FindClip;
    SetCurrentFindWingsState(0);
    auto* game = Game();
    if (game) {
        RefreshDetected();
        foundStart_ = game->OnObjectStartAction.Add([this](HOObject* o) { OnFoundStart(o); });
        foundEnd_ = game->OnObjectEndAction.Add([this](HOObject* o) { OnFoundEnd(o); });
    }
    if (auto* light = Light()) {
        light->SetSpeed(1);
        light->Play(FindLightClip);
    }
    startEnding_ = LevelsManager::OnLevelStartEnding.Add([this] { StopCircleSound(); });
    update_ = InstancesManager::OnUpdate.Add([this] { OnUpdate(); });
    timer = std::make_shared<Timer>(TimerName, timerDelay);
    timer->SetDontSave(true);
    timer->SetTickInterval(TickMs);
    timer->OnTick.Add([this](Timer* t) {
        if (auto* badge = visualElementTimer.Get()) badge->TimerOnTick(t->CurTimeSec(), t->RemainingTimeSec());
    });
    timer->OnTimerFinished.Add([this](Timer*) { EndOfLifetime(); });
    timer->Start();
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    auto* button = hud ? hud->GetHitElement(HOBeetleHint::Path) : nullptr;
    visualElementTimer =
        button ? button->gameObject()->GetComponentInChildren<HOHintVisualElementTimer>(true) : nullptr;
    ShowBadge(true);
    // Shows the full time at once instead of waiting for the first tick.
    if (auto* badge = visualElementTimer.Get()) badge->TimerOnTick(0, timerDelay);
    return true;
}

void GUIBeetleDetector::RefreshDetected() {
    DetectedObjects.clear();
    if (auto* game = Game())
        for (auto* o : game->HOActiveObjects()) DetectedObjects.emplace_back(o);
}

void GUIBeetleDetector::ShowBadge(bool on) {
    if (auto* badge = visualElementTimer.Get()) badge->TurnOnOff(on);
}

void GUIBeetleDetector::SetMoverEnabled(bool on) {
    if (auto* mover = Mover()) mover->SetEnabled(on);
}

// ---- frame step

void GUIBeetleDetector::OnUpdate() {
    FollowFingerAcrossHalves();
    auto* cam = SuitableCamera();
    // The list is empty during the flight, because RunBeetleFly clears it, so neither the pose nor
    // the head is touched until it is filled again.
    if (DetectedObjects.empty() || !cam) return;
    const Nearest found = NearestDetectedObject(DetectedObjects, cam);
    const engine::Vector3 q = found.point;
    HOObject* nearest = found.object;
    const float best = found.distance;
    const engine::Bounds nearestBounds = found.bounds;
    target_.reset();
    if (!nearest) {
        SetCurrentFindWingsState(0);
        SetCurrentFindLightState(1);
    } else if (nearestBounds.Contains({q.x, q.y, nearestBounds.center.z})) {
        ChoseObject = nearest->VisualObject.Get();
        // Schedule ignores a step that is already waiting, so calling this every frame does not
        // restart the rest time; it counts from the first frame inside. The branch below cancels
        // it.
        Schedule(RunBeetleFlyStep, RestSeconds);
    } else {
        engine::DelayedCalls::CancelInvoke(this, RunBeetleFlyStep);
        ChoseObject = {};
        // The radius is converted to the units of the distance; a result that is not positive
        // falls back to the raw pixel number, which also avoids dividing by zero.
        float r = VXHelper::returnUnitsFromPixelsInDepth(cam, RadiusInPixels, 1.f);
        if (r <= 0) r = RadiusInPixels;
        SetCurrentFindWingsState(1.f - best / r);
        // Uses the pose just clamped by the call above, so the order matters. At a quarter of the
        // radius the pose is 0.75 and the speed 4.75; from a pose of 0.8 on, the speed stays at
        // its limit of 5.
        SetCurrentFindLightState(1.f + 5.f * wingsPose_);
        const engine::Vector3 at = nearest->VisualObject->transform()->position();
        target_ = TargetAngle({at.x - q.x, at.y - q.y});
    }
    if (!target_) return;
    const engine::Vector3 e = transform()->localEulerAngles();
    const float delta = BeetleDeltaAngle(e.z, *target_);
    if (delta == 0) return;
    // t is the share of the remaining turn allowed in this frame. With 0.02 s the limit is 12
    // degrees: 90 left gives a turn of 12, while 5 left gives t = 1 and lands exactly on the
    // target. A zero delta has already returned, so the division holds.
    const float t = std::min(1.f, std::fabs(engine::Time::deltaTime() * 180.f / 0.3f / delta));
    transform()->SetLocalEulerAngles({e.x, e.y, e.z + delta * t});
}

// ---- flight and circling

bool GUIBeetleDetector::Pending(const std::string& step) const { return engine::DelayedCalls::IsInvoking(this, step); }

// Each step name can wait only once, and the first request keeps its time; a later one with a
// shorter delay is dropped.
void GUIBeetleDetector::Schedule(const std::string& step, float seconds) {
    if (Pending(step)) return;
    auto run = [this, step] {
        if (step == RunBeetleFlyStep) RunBeetleFly();
        if (step == StartAutomaticPickUpStep) StartAutomaticPickUp();
        if (step == DoRoundBeetleCompleteStep) DoRoundBeetleComplete();
        if (step == SynteticDestroyStep) SynteticDestroy();
    };
    engine::DelayedCalls::Invoke(this, step, seconds, run);
}

void GUIBeetleDetector::RunBeetleFly() {
    auto* chosen = ChoseObject.Get();
    auto* cam = SuitableCamera();
    auto* mover = Mover();
    if (!chosen || !cam || !mover) return;
    if (auto* wings = Wings()) {
        wings->SetSpeed(1);
        wings->Play(FlyClip);
    }
    // Emptying the list and the target stops the steering in OnUpdate, and disabling the mover
    // stops the dragging, so both leave the tweens below alone.
    DetectedObjects.clear();
    target_.reset();
    SetMoverEnabled(false);
    engine::Bounds drawn = Extensions::GetBounds(chosen->gameObject(), false, "");
    // An object that draws nothing has an empty size, so its collider's bounds stand in.
    if (drawn.size().x == 0 && drawn.size().y == 0)
        if (auto* collider = chosen->gameObject()->GetComponent<engine::Collider>()) drawn = collider->bounds();
    const float m = drawn.size().Magnitude();
    const float h = Size().y;
    const engine::Vector3 g =
        Extensions::CamToCam_ConvertPosition(chosen->transform()->position(), cam, GUICamera(), 1);
    const engine::Vector3 local = transform()->localPosition();
    // The beetle is shifted off its mover by half its height plus half the object's diagonal, so
    // turning the mover carries it around the object. A height of 60 and a diagonal of 80 give 70.
    engine::TweenEngine::moveLocal(gameObject(), engine::Vector3{0, h * 0.5f + m * 0.5f, local.z}, 0.15f);
    engine::TweenEngine::move(mover->gameObject(), engine::Vector3{g.x, g.y, mover->transform()->position().z}, 0.25f);
    engine::TweenEngine::rotateZ(gameObject(), 90, 0.25f).setEase(engine::EaseType::linear).setOnComplete([this] {
        // 1440 degrees are four turns, but the return comes after 3 of the 6 seconds and cancels
        // the tween; with this symmetric easing that is after 720 degrees. Both delays count from
        // the end of the quarter turn, not from the take-off.
        if (auto* m = Mover())
            engine::TweenEngine::rotateZ(m->gameObject(), 1440, CircleSeconds).setEase(engine::EaseType::easeInOutSine);
        Schedule(DoRoundBeetleCompleteStep, ReturnSeconds);
        Schedule(StartAutomaticPickUpStep, PickUpSeconds);
    });
    StopCircleSound();
    beetlSoundObject = HOSounds::PlayTracked("bug_circle");
}

void GUIBeetleDetector::StartAutomaticPickUp() {
    auto* chosen = ChoseObject.Get();
    HOObject* object = chosen ? chosen->MyHOObject() : nullptr;
    if (!object) return;
    // Raised before ForcedStart, so a start event coming out of that call is already taken as the
    // beetle's own in OnFoundStart.
    automaticPickup = true;
    object->ForcedStart();
}

void GUIBeetleDetector::OnFoundStart(HOObject*) {
    if (!automaticPickup) return;
    automaticPickup = false;
    engine::DelayedCalls::CancelInvoke(this, StartAutomaticPickUpStep);
    // A return already waiting from the flight keeps its own time, so this one second applies only
    // when none is pending.
    Schedule(DoRoundBeetleCompleteStep, 1);
}

void GUIBeetleDetector::OnFoundEnd(HOObject*) {
    RefreshDetected();
    if (DetectedObjects.empty()) Schedule(DoRoundBeetleCompleteStep, 1);
}

void GUIBeetleDetector::DoRoundBeetleComplete() {
    auto* mover = Mover();
    // The circling tweens go first, or they would pull against the return tweens on the same two
    // objects.
    engine::TweenEngine::cancel(gameObject());
    if (mover) engine::TweenEngine::cancel(mover->gameObject());
    const engine::Vector3 local = transform()->localPosition();
    engine::TweenEngine::moveLocal(gameObject(), engine::Vector3{0, restLocal_.y, local.z}, 0.15f);
    if (mover) {
        const float z = mover->transform()->localEulerAngles().z;
        // Turns on to the next full turn, so the mover ends upright: 90 goes to 90 + 270 = 360.
        engine::TweenEngine::rotateZ(mover->gameObject(), z + (360.f - std::fmod(z, 360.f)), 0.25f);
    }
    engine::TweenEngine::rotateZ(gameObject(), 0, 0.25f).setEase(engine::EaseType::linear).setOnComplete([this] {
        if (auto* wings = Wings()) {
            // The find clip is put back as a still pose at the last progress; another start clip
            // runs from its beginning. This also ends the fly clip, during which the pose calls
            // leave the animator alone.
            wings->SetSpeed(defaultClip == FindClip ? 0.f : 1.f);
            wings->Play(defaultClip, defaultClip == FindClip ? wingsPose_ : 0.f);
        }
        if (!ending_) SetMoverEnabled(true);
    });
}

// ---- lifetime

void GUIBeetleDetector::EndOfLifetime() {
    if (ending_) return;
    // Blocks a second run and keeps a return still under way from enabling the mover again during
    // the fade.
    ending_ = true;
    timer = nullptr;
    ShowBadge(false);
    visualElementTimer = {};
    engine::DelayedCalls::CancelInvoke(this, StartAutomaticPickUpStep);
    engine::DelayedCalls::CancelInvoke(this, DoRoundBeetleCompleteStep);
    if (auto* widget = Widget.Get(this)) {
        widget->SetAlpha(1.f);
        engine::TweenEngine::alphaWidget(widget, 0.f, FadeSeconds).setEase(engine::EaseType::easeInCirc);
    }
    // Waits as long as the fade, and runs even when there is no widget to fade.
    Schedule(SynteticDestroyStep, FadeSeconds);
}

void GUIBeetleDetector::SynteticDestroy() {
    for (const auto* step : {&RunBeetleFlyStep, &StartAutomaticPickUpStep, &DoRoundBeetleCompleteStep})
        engine::DelayedCalls::CancelInvoke(this, *step);
    auto* mover = Mover();
    // With a mover, its object is the one destroyed; otherwise the beetle's own.
    engine::Ref<engine::GameObject> beetle = mover ? mover->gameObject() : gameObject();
    engine::TweenEngine::cancel(gameObject());
    if (auto* go = beetle.Get()) engine::TweenEngine::cancel(go);
    StopCircleSound();
    if (auto* go = beetle.Get()) engine::GameObject::Destroy(go);
}

void GUIBeetleDetector::StopCircleSound() {
    if (auto* voice = beetlSoundObject.Reference()) voice->Stop(1.f);
    beetlSoundObject = {};
}

// ---- destruction

void GUIBeetleDetector::OnDestroyed() {
    GUIDetector::OnDestroyed();
    InstancesManager::OnUpdate.Remove(update_);
    // The badge is switched off before its reference is dropped, as ShowBadge reaches it through
    // that reference.
    ShowBadge(false);
    visualElementTimer = {};
    // The registry's finish; one that has already finished the tool ignores it.
    OnFinishEvent.Raise();
    OnFinishEvent.Clear();
    engine::TweenEngine::cancel(gameObject());
    LevelsManager::OnLevelStartEnding.Remove(startEnding_);
    StopCircleSound();
    if (auto* game = Game()) {
        game->OnObjectStartAction.Remove(foundStart_);
        game->OnObjectEndAction.Remove(foundEnd_);
    }
    // The member is emptied before the stop. After EndOfLifetime it is already null and nothing is
    // stopped.
    if (auto t = std::exchange(timer, nullptr)) t->Stop(false);
}

void GUIBeetleDetector::Describe(engine::Schema<GUIBeetleDetector>& s) {
    s.Base<GUIDetector>()
        .Field("WingsAnimation", &GUIBeetleDetector::WingsAnimation)
        .Field("LightAnimation", &GUIBeetleDetector::LightAnimation)
        .Field("timerDelay", &GUIBeetleDetector::timerDelay);
}
