/*
 * Runs the pendant from its start to its fade. OnEnableManual moves the lens and mask into the
 * scene layer, lays masked copies of the active objects there and subscribes to the game, the
 * zoom, the timer and the frame update. OnUpdate then places the lens and keeps the object under
 * it in ChoseObject, which the delayed RunPendantHide reads to start the find. The timer or an
 * empty DetectedObjects leads to PendantHide, whose fade ends in SynteticDestroy. OnDestroyed
 * undoes the subscriptions and destroys what was moved out of the pendant's tree.
 */
#include "GUIPendantDetector.h"

#include <cmath>
#include <limits>

#include "HOPendantHint.h"
#include "content/audio/SoundObject.h"
#include "core/startup/InstancesContainer.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Extensions.h"
#include "core/timers/Timer.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho/modes/HOGameDiffAddition.h"
#include "ho/modes/HOVisualObjectGhost.h"
#include "ho_ui/hud/HOHintOverlays.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "ho_ui/tools/steering/HOManuallyHint.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/DelayedCalls.h"
#include "platform/engine/scenes/Input.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UITools.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/InputManager.h"
#include "scene/InputSink.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayer.h"

QM_COMPONENT(GUIPendantDetector, "GUIPendantDetector");

namespace {

constexpr const char* kPendantPickUp = "RunPendantHide";
constexpr const char* kPendantPickUpDone = "OnPickUpComplete";

// The whole tree is walked because a child keeps its own layer when only the parent's is set. A
// null object is passed over, so callers need not check the lens or mask.
void PendantSetLayerDeep(engine::GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (const auto& child : go->children()) PendantSetLayerDeep(child.get(), layer);
}

}  // namespace

// ---- start

void GUIPendantDetector::SetSuitableCamera(engine::Camera* cam) {
    GUIDetector::SetSuitableCamera(cam);
    // Layer 0 stays for no camera or for a name with neither word. The tests run one after the
    // other, so a name holding both words ends on the left layer.
    int layer = 0;
    const std::string name = cam && cam->gameObject() ? cam->gameObject()->name() : std::string();
    if (name.find("Right") != std::string::npos) layer = HOGameDiffAddition::RightLayer();
    if (name.find("Left") != std::string::npos) layer = HOGameDiffAddition::LeftLayer();
    if (auto* lens = Lens()) PendantSetLayerDeep(lens->gameObject(), layer);
    PendantSetLayerDeep(Mask(), layer);
}

bool GUIPendantDetector::OnEnableManual() {
    // Nothing has been moved or subscribed yet at this point, so a failed Init leaves no traces to
    // undo.
    if (!Init()) return false;
    started_ = true;
    auto* lens = Lens();  // looked up before they leave the pendant's tree
    auto* maskObject = Mask();
    auto* game = Game();
    if (game) {
        // This list is filled before CreateFakeObjects, which makes one copy for each entry that
        // still has a visual object.
        for (auto* o : game->HOActiveObjects()) DetectedObjects.emplace_back(o);
        foundEnd_ = game->OnObjectEndAction.Add([this](HOObject* o) { OnFoundEnd(o); });
        foundStart_ = game->OnObjectStartAction.Add([this](HOObject* o) { OnFoundStart(o); });
    }
    if (auto* scene = SceneLayer.Get()) {
        if (lens) scene->AddNewSceneObject(lens->gameObject());
        if (maskObject) scene->AddNewSceneObject(maskObject);
    }
    // The scene layer gives its own render layer: the camera's half takes it back.
    SetSuitableCamera(SuitableCamera());
    if (lens) {
        lens->MakePixelPerfect();
        lens->transform()->SetLocalScale({1, 1, 1});
    }
    CreateFakeObjects();
    // The pendant hangs in the GUI camera's space and the lens in the scene camera's, so its
    // position is converted before the lens and mask are placed.
    const engine::Vector3 q =
        Extensions::CamToCam_ConvertPosition(transform()->position(), GUICamera(), SuitableCamera(), 1);
    SetTransparentSpritePosition(q.x, q.y);
    pendantSoundObject = HOSounds::PlayTracked("amulet_loop", FadeSeconds);
    startEnding_ = LevelsManager::OnLevelStartEnding.Add([this] { StopLoop(); });
    // The lens keeps its screen size whatever the zoom.
    auto* zoom = CameraZoom();
    // OnZoom divides by later zooms against this value; 100 stands in when there is no zoomer.
    oldCamSize = zoom ? zoom->CurrentZoom() : 100.f;
    const auto* root = engine::ui::UIRoot::list().empty() ? nullptr : engine::ui::UIRoot::list().front();
    const float a = engine::ui::UIRoot::GetPixelSizeAdjustment(gameObject());
    const float screenW = engine::ui::UIRoot::screenSize().x;
    const float manualW = root && root->manualWidth > 0 ? float(root->manualWidth) : screenW;
    // The scale undoes both the GUI fit and the zoom. With an adjustment of 1, a screen 1024 wide
    // and a manual width of 2048, fit is 0.5 and its inverse 2; at zoom 200 that is multiplied by
    // 100/200, so s is 1. Non-positive values fall back to neutral ones, so there is no division
    // by zero.
    const float fit = a * screenW / (manualW > 0 ? manualW : 1.f);
    const float s = (fit > 0 ? 1.f / fit : 1.f) * 100.f / (oldCamSize > 0 ? oldCamSize : 100.f);
    PendantInstantiateScale = {s, s, 1};
    if (lens) lens->transform()->SetLocalScale(PendantInstantiateScale);
    if (zoom) {
        zoomer_ = zoom;
        zoom_ = zoom->OnZoom.Add([this](float c, float src, float t) { OnZoom(c, src, t); });
    }
    update_ = InstancesManager::OnUpdate.Add([this] { OnUpdate(); });
    timer = std::make_shared<Timer>(TimerName, timerDelay);
    timer->SetDontSave(true);
    timer->SetTickInterval(TickMs);
    timer->OnTick.Add([this](Timer* t) {
        if (auto* badge = visualElementTimer.Get()) badge->TimerOnTick(t->CurTimeSec(), t->RemainingTimeSec());
    });
    // The handle is dropped first, so OnDestroyed finds no timer left to stop. The badge is
    // switched off while its reference is still held, and the fade starts last.
    timer->OnTimerFinished.Add([this](Timer*) {
        timer = nullptr;
        ShowBadge(false);
        visualElementTimer = {};
        PendantHide();
    });
    timer->Start();
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    auto* button = hud ? hud->GetHitElement(HOPendantHint::Path) : nullptr;
    visualElementTimer =
        button ? button->gameObject()->GetComponentInChildren<HOHintVisualElementTimer>(true) : nullptr;
    ShowBadge(true);
    // The badge shows the full time at once instead of waiting for the first tick.
    if (auto* badge = visualElementTimer.Get()) badge->TimerOnTick(0, timerDelay);
    return true;
}

void GUIPendantDetector::ShowBadge(bool on) {
    if (auto* badge = visualElementTimer.Get()) badge->TurnOnOff(on);
}

// Makes a picture-only double of each listed object. All copies and the mask share one depth from
// the camera: with the camera at z -100 and a depth of 30 they lie at -70.
void GUIPendantDetector::CreateFakeObjects() {
    auto* cam = SuitableCamera();
    const float z = (cam ? cam->transform()->position().z : 0.f) + fakeObjectsDepth;
    auto* scene = SceneLayer.Get();
    for (const auto& ref : DetectedObjects) {
        auto* o = ref.Get();
        auto* visual = o ? o->VisualObject.Get() : nullptr;
        if (!visual) continue;
        auto* source = visual->gameObject();
        auto* copy = engine::GameObject::Instantiate(source);
        if (scene) scene->AddNewSceneObject(copy);
        // The copy must not act as a second findable object, so its game component, input sink,
        // collider and ghost child go. They are removed immediately, before the copy is ever
        // switched on by ActivateFakeObjects.
        if (auto* v = copy->GetComponent<HOVisualObject>()) engine::GameObject::DestroyImmediate(v);
        if (auto* sink = copy->GetComponent<InputSink>()) engine::GameObject::DestroyImmediate(sink);
        if (auto* collider = copy->GetComponent<engine::Collider>()) engine::GameObject::DestroyImmediate(collider);
        if (auto* ghost = copy->transform()->Find(HOVisualObjectGhost::GhostName);
            ghost && ghost->gameObject()->GetComponent<HOVisualObjectGhost>())
            engine::GameObject::DestroyImmediate(ghost->gameObject());
        // Copies show only inside the lens.
        for (auto* sprite : copy->GetComponentsInChildren<engine::AtlasSprite>(true)) sprite->masked = true;
        const engine::Vector3 at = source->transform()->position();
        // Only the depth changes; x and y stay those of the original, so the lens shows the copy
        // exactly over the real object.
        copy->transform()->SetPosition({at.x, at.y, z});
        // The scene layer may have put its own layer on the copy, so the original's is set again
        // afterwards.
        PendantSetLayerDeep(copy, source->layer());
        // RunPendantHide finds the copy by this name when its object is picked up.
        copy->SetName(o->name());
        copy->SetActive(false);
        fakeObjects.emplace_back(copy);
    }
    StartRoutine(ActivateFakeObjects());
}

engine::Routine GUIPendantDetector::ActivateFakeObjects() {
    // Copies made in this frame stay inactive until it ends. References are read again here
    // because a copy may have been destroyed in the meantime.
    co_await engine::WaitForEndOfFrame{};
    for (auto& copy : fakeObjects)
        if (auto* go = copy.Get()) go->SetActive(true);
}

void GUIPendantDetector::SetTransparentSpritePosition(float x, float y) {
    auto* cam = SuitableCamera();
    const float z = cam ? cam->transform()->position().z : 0.f;
    if (auto* lens = Lens()) lens->transform()->SetPosition({x, y, z + lensDepth});
    if (auto* mask = Mask()) mask->transform()->SetPosition({x, y, z + fakeObjectsDepth});
}

// Scales the lens against the zoom at the start: begun at 100 and now at 200, k is 0.5 and the
// lens takes half its starting scale. The arguments are ignored in favour of the zoomer's current
// value, and OnUpdate runs at once so that the lens position fits the new zoom too.
void GUIPendantDetector::OnZoom(float, float, float) {
    auto* zoom = zoomer_.Get();
    auto* lens = Lens();
    if (!zoom || !lens || zoom->CurrentZoom() <= 0) return;
    const float k = oldCamSize / zoom->CurrentZoom();
    lens->transform()->SetLocalScale({PendantInstantiateScale.x * k, PendantInstantiateScale.y * k, 1});
    OnUpdate();
}

// ---- frame step

void GUIPendantDetector::OnUpdate() {
    FollowFingerAcrossHalves();
    auto* cam = SuitableCamera();
    // With nothing left to find, or no camera, the lens stays where it was last placed.
    if (DetectedObjects.empty() || !cam) return;
    const Nearest found = NearestDetectedObject(DetectedObjects, cam);
    const engine::Vector3 q = found.point;
    HOObject* nearest = found.object;
    const engine::Bounds nearestBounds = found.bounds;
    if (!nearest) {
        // A pending pick-up is not cancelled here; when it fires, RunPendantHide finds no chosen
        // object and returns.
        ChoseObject = {};
    } else if (nearestBounds.Contains({q.x, q.y, nearestBounds.center.z})) {
        // The test takes z from the bounds' own centre, so only x and y decide. For bounds from 10
        // to 14 in x and 0 to 4 in y, the point (12, 3) is inside and (15, 3) is not.
        ChoseObject = nearest->VisualObject.Get();
        // The wait is scheduled once and not renewed on later frames, otherwise it would never run
        // out. ChoseObject is refreshed meanwhile, so the pick-up takes the object chosen last.
        if (!PickUpPending())
            engine::DelayedCalls::Invoke(this, kPendantPickUp, RestSeconds, [this] { RunPendantHide(); });
    } else {
        // Leaving the bounds gives up the time already rested; coming back starts a full wait.
        engine::DelayedCalls::CancelInvoke(this, kPendantPickUp);
    }
    SetTransparentSpritePosition(q.x, q.y);
}

bool GUIPendantDetector::PickUpPending() const { return engine::DelayedCalls::IsInvoking(this, kPendantPickUp); }

// ---- pick-up

void GUIPendantDetector::SetMoverEnabled(bool on) {
    if (auto* mover = Mover()) mover->SetEnabled(on);
}

void GUIPendantDetector::RunPendantHide() {
    // The pendant is held still before the find starts, and given back either at once when nothing
    // is chosen or after PickUpPause.
    SetMoverEnabled(false);
    auto* chosen = ChoseObject.Get();
    HOObject* object = chosen ? chosen->MyHOObject() : nullptr;
    if (!object) {
        // Nothing under the lens any more (a camera switch): the pendant moves on at once.
        SetMoverEnabled(true);
        return;
    }
    for (auto it = fakeObjects.begin(); it != fakeObjects.end(); ++it)
        if (auto* go = it->Get(); go && go->name() == object->name()) {
            // The copy goes first so that the lens does not go on showing an object being picked
            // up. The loop must end after the erase, which makes the iterator invalid.
            engine::GameObject::Destroy(go);
            fakeObjects.erase(it);
            break;
        }
    object->ForcedStart();
    engine::DelayedCalls::Invoke(this, kPendantPickUpDone, PickUpPause, [this] {
        // The end may have begun during the pause; without this test a fading pendant could be
        // dragged again.
        if (!hiding_) SetMoverEnabled(true);
    });
}

// Any object that starts being found drops the wait, not just the chosen one. A later frame inside
// an object's bounds starts a new one.
void GUIPendantDetector::OnFoundStart(HOObject*) { engine::DelayedCalls::CancelInvoke(this, kPendantPickUp); }

void GUIPendantDetector::OnFoundEnd(HOObject*) {
    // The list is rebuilt from the game rather than shortened by one, so objects that became
    // active meanwhile join it.
    DetectedObjects.clear();
    if (auto* game = Game())
        for (auto* o : game->HOActiveObjects()) DetectedObjects.emplace_back(o);
    if (DetectedObjects.empty()) PendantHide();
}

// ---- end

void GUIPendantDetector::PendantHide() {
    // Both the timer and an empty list lead here, so the second arrival must not start a second
    // fade or finish.
    if (hiding_) return;
    hiding_ = true;
    SetMoverEnabled(false);
    // While the list is empty OnUpdate returns before it can move the lens or schedule a pick-up.
    DetectedObjects.clear();
    engine::DelayedCalls::CancelInvoke(this, kPendantPickUp);
    auto* mover = Mover();
    auto* lens = Lens();
    // Running tweens on the pendant, its mover and the lens are ended before the fade starts, so
    // that none of them works against it.
    engine::TweenEngine::cancel(gameObject());
    if (mover) engine::TweenEngine::cancel(mover->gameObject());
    if (lens) engine::TweenEngine::cancel(lens->gameObject());
    auto* widget = Widget.Get(this);
    if (lens) engine::TweenEngine::alphaSprite(lens, 0.f, FadeSeconds);
    if (widget) {
        widget->SetAlpha(1.f);
        engine::TweenEngine::alphaWidget(widget, 0.f, FadeSeconds).setOnComplete([this] { SynteticDestroy(); });
    } else {
        // Without a widget to carry the completion, a plain delay of the same length still lets
        // the lens fade out before the end.
        engine::TweenEngine::delayedCall(gameObject(), FadeSeconds, [this] { SynteticDestroy(); });
    }
}

void GUIPendantDetector::SynteticDestroy() {
    auto* mover = Mover();
    // The mover's object is the root of the tool; without a mover the detector's own object is
    // destroyed. It is held by reference because a finish handler may destroy it first.
    engine::Ref<engine::GameObject> moverObject = mover ? mover->gameObject() : gameObject();
    engine::TweenEngine::cancel(gameObject());
    if (auto* lens = Lens()) engine::TweenEngine::cancel(lens->gameObject());
    // Destroys wait for the frame's end, so this detector is still whole after the raise.
    OnFinishEvent.Raise();
    // Handlers are dropped after the one raise, so the finish is not reported twice.
    OnFinishEvent.Clear();
    if (auto* go = moverObject.Get()) engine::GameObject::Destroy(go);
}

void GUIPendantDetector::StopLoop() {
    // Also called on destruction after a level end has already stopped the loop; the cleared
    // reference makes that second call do nothing.
    if (auto* voice = pendantSoundObject.Reference()) voice->Stop(FadeSeconds);
    pendantSoundObject = {};
}

// ---- destruction

void GUIPendantDetector::OnDestroyed() {
    GUIDetector::OnDestroyed();
    ShowBadge(false);
    visualElementTimer = {};
    engine::TweenEngine::cancel(gameObject());
    OnFinishEvent.Clear();
    StopLoop();
    LevelsManager::OnLevelStartEnding.Remove(startEnding_);
    if (auto* game = Game()) {
        game->OnObjectEndAction.Remove(foundEnd_);
        game->OnObjectStartAction.Remove(foundStart_);
    }
    // Without making one: at the program's end the input manager may be gone already.
    auto* container = InstancesManager::Container();
    if (auto* im = container ? container->inputManager.Get() : nullptr; im && zoomer_)
        im->ZoomObjectRegistration(zoomer_.Get());
    if (auto* zoom = zoomer_.Get()) zoom->OnZoom.Remove(zoom_);
    // The mask, the lens and the copies were moved to the scene layer, so destroying the pendant's
    // own tree would leave them in the scene.
    if (auto* mask = Mask()) engine::GameObject::Destroy(mask);
    if (auto* lens = Lens()) engine::GameObject::Destroy(lens->gameObject());
    for (auto& copy : fakeObjects)
        if (auto* go = copy.Get()) engine::GameObject::Destroy(go);
    fakeObjects.clear();
    // The timer's handlers hold a plain pointer to this detector, so it is stopped before the
    // detector goes.
    if (timer) timer->Stop(false);
    timer = nullptr;
    InstancesManager::OnUpdate.Remove(update_);
}

void GUIPendantDetector::Describe(engine::Schema<GUIPendantDetector>& s) {
    // Only values the template sets are listed; the lists, the timer and the start zoom are filled
    // at run time.
    s.Base<GUIDetector>()
        .Field("TransparentSpriteForward", &GUIPendantDetector::TransparentSpriteForward)
        .Field("TransparentMask", &GUIPendantDetector::TransparentMask)
        .Field("timerDelay", &GUIPendantDetector::timerDelay)
        .Field("fakeObjectsDepth", &GUIPendantDetector::fakeObjectsDepth)
        .Field("lensDepth", &GUIPendantDetector::lensDepth);
}
