/*
 * Flies a boomerang to several hidden objects in turn and leaves a particle marker on each.
 * StartHint gathers the targets, then MoveToObject either flies to the front one or, while it is
 * out of view, bounces between screen borders as the camera pans. An arrival marks the target and
 * takes the next; an empty list or a find by the player leads to MoveToBottom, and the end of that
 * drop raises the finish. The tweens carry the run number, so a completion from an earlier run is
 * ignored. Dispose clears whatever a run left behind.
 */
#include "HOBoomerangHint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GUIBoomerangDetector.h"
#include "content/audio/SoundObject.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/text/Extensions.h"
#include "core/text/LayerHelper.h"
#include "core/text/QMHelper.h"
#include "core/text/Randomizer.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/HOController.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/InputManager.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayer.h"

namespace {

// The initialiser runs for its effect, registering the tool while the program's static data is set
// up; the value itself is not read.
[[maybe_unused]] const bool hoBoomerangHintRegistered = HOHintManager::RegisterTools<HOBoomerangHint>();

float BoomerangScreenDiagonal() {
    const engine::Vector2 s = engine::ui::UIRoot::screenSize();
    return std::sqrt(s.x * s.x + s.y * s.y);
}

engine::GameObject* BoomerangInstantiate(const std::string& path) {
    auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    return tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
}

}  // namespace

// Ending here is enough to silence the tweens still waiting: their weak pointers can no longer be
// locked once destruction has begun.
HOBoomerangHint::~HOBoomerangHint() { Dispose(); }

HOGame* HOBoomerangHint::Game() const { return HOPlay(); }

OrthoCameraZoomer* HOBoomerangHint::Zoomer() const {
    // The zoomer kept at the start wins, so the whole run works on the same one. Otherwise the
    // scene camera's own is taken, and last the global instance.
    if (auto* z = zoomer_.Get()) return z;
    auto* cam = mainSceneCamera.Get();
    auto* zoomer = cam ? cam->gameObject()->GetComponent<OrthoCameraZoomer>() : nullptr;
    return zoomer ? zoomer : dynamic_cast<OrthoCameraZoomer*>(CameraZoomer::Instance());
}

// Time grows with distance as a share of the screen diagonal, so flights look alike on any screen
// size. At scale 1 and a diagonal of 2000 pixels, a flight of 1000 takes 1 second and a full
// diagonal 2. An empty screen gives 0.
float HOBoomerangHint::GetTimeFromDistance(float pixels) {
    const float diagonal = BoomerangScreenDiagonal();
    return diagonal > 0 ? 2.f * Platformer::CurRetinaScale() * pixels / diagonal : 0.f;
}

HOVisualObject* HOBoomerangHint::Current() const {
    // Null means either an empty list or a front target that no longer exists; callers that need
    // to tell them apart check the list.
    return destinationObjects.empty() ? nullptr : destinationObjects.front().Get();
}

engine::Vector3 HOBoomerangHint::BoomerangScreen() const {
    auto* b = boomerang.Get();
    auto* cam = guiCamera.Get();
    return b && cam ? cam->WorldToScreenPoint(b->transform()->position()) : engine::Vector3{};
}

void HOBoomerangHint::StartHint(Finish finish) {
    // A run still going is ended first; its finish handlers are cleared without being called.
    Dispose();
    ++run_;
    // 1.
    auto* game = Game();
    int amount = HOController::IsExists() ? HOController::Instance()->HowMuchObjectsAreActive() : 1;
    // At least one target is asked for even when the controller reports none, and never more than
    // MaxTargets.
    amount = std::clamp(amount, 1, MaxTargets);
    if (game)
        for (auto* o : game->GetHOActiveObjectsToTargetAmount(amount))
            if (auto* v = o->VisualObject.Get()) destinationObjects.emplace_back(v);
    if (destinationObjects.empty()) {
        engine::Debug::LogWarning("The boomerang has no listed object to fly to; it ends at once");
        if (finish) finish();
        return;
    }
    // 2.
    auto* scene = SceneLayer();
    auto* gui = GUILayer();
    mainSceneCamera = scene ? scene->GetMainCamera() : nullptr;
    guiCamera = gui ? gui->GetMainCamera() : nullptr;
    // 4. the template, checked before anything is changed so that a bad one leaves the play as it was
    auto* object = BoomerangInstantiate(TemplatePath);
    auto* moverHere = object ? object->GetComponent<DetectorMover>() : nullptr;
    auto* detectorHere = moverHere ? dynamic_cast<GUIBoomerangDetector*>(moverHere->GetDetector()) : nullptr;
    if (!detectorHere || !guiCamera) {
        engine::Debug::LogError("The boomerang cannot start: " + TemplatePath +
                                (!object        ? " is missing"
                                 : detectorHere ? " has no GUI camera to fly in"
                                                : " has no boomerang detector on its mover"));
        if (object) engine::GameObject::Destroy(object);
        destinationObjects.clear();
        if (finish) finish();
        return;
    }
    // From here on the finish belongs to the event. The failing paths above call it directly and
    // return, so it is not called twice.
    if (finish) OnFinishEvent.Add(std::move(finish));
    object->SetName(Path);
    if (gui) gui->AddNewSceneObject(object);
    object->transform()->SetLocalScale({1, 1, 1});
    object->transform()->SetLocalPosition({});
    boomerang = object;
    mover = moverHere;
    detector = detectorHere;
    detectorHere->OnEnableManual();
    // 3. and 5.
    zoomer_ = Zoomer();
    if (auto* zoomer = zoomer_.Get()) {
        zoomer->ZoomOut(ZoomOutSeconds);
        if (auto* im = InstancesManager::InputManager()) {
            im->ZoomObjectRemove(zoomer);
            // The flag records that the removal really happened, so that GesturesBack registers
            // only what was taken away.
            gesturesOff_ = true;
        }
    }
    // Any target the player starts finding sends the boomerang out, whether it has flown there yet or not.
    for (const auto& ref : destinationObjects) {
        auto* owner = ref->MyHOObject();
        if (!owner) continue;
        // The handler holds the tool weakly because a target may be found after the tool has gone.
        watches_.push_back({owner, owner->ObjectStartAction.Add([w = weak_from_this()](HOObject* found) {
                                if (auto self = w.lock()) self->OnHOVisualObjectStartAction(found);
                            })});
    }
    // 6.
    HOSounds::Play("boomerang_start");
    boomerangSoundObject = HOSounds::PlayTracked("boomerang_loop", LoopFadeSeconds);
    // 7.
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    if (auto* button = hud ? hud->GetHitElement(Path) : nullptr) {
        const auto at = button->transform()->position();
        // Only x and y come from the button; the boomerang keeps its own depth in the GUI layer.
        object->transform()->SetPosition({at.x, at.y, object->transform()->position().z});
    } else {
        engine::Debug::LogWarning("The boomerang has no tool button to leave from; it starts mid-screen");
    }
    // 8.
    MoveToObject();
}

// Sends the boomerang to a world point and calls the given method on arrival. Both ends are
// converted to screen pixels first, because GetTimeFromDistance measures against the screen
// diagonal. A flight under way is cancelled, so there is one movement at a time.
void HOBoomerangHint::FlyTo(engine::Vector3 to, bool eased, void (HOBoomerangHint::*arrived)()) {
    auto* b = boomerang.Get();
    auto* cam = guiCamera.Get();
    if (!b || !cam) return;
    const engine::Vector3 from = cam->WorldToScreenPoint(b->transform()->position());
    const engine::Vector3 end = cam->WorldToScreenPoint(to);
    const float pixels = engine::Vector2::Distance({from.x, from.y}, {end.x, end.y});
    engine::TweenEngine::cancel(b);
    engine::TweenEngine::move(b, to, GetTimeFromDistance(pixels))
        .setEase(eased ? engine::EaseType::easeInOutQuad : engine::EaseType::linear)
        .setOnComplete([w = weak_from_this(), run = run_, arrived] {
            // Both checks are needed: the lock fails when the tool is gone, and the run number
            // differs when it has been disposed or started again.
            if (auto self = w.lock(); self && self->run_ == run) ((*self).*arrived)();
        });
}

void HOBoomerangHint::MoveToObject() {
    // Targets gone or already being picked up are passed over.
    while (!destinationObjects.empty() && (!Current() || Current()->objectInPickupProcess))
        destinationObjects.erase(destinationObjects.begin());
    auto* target = Current();
    auto* b = boomerang.Get();
    // With no target left the run ends in the drop; the same call copes with a missing boomerang
    // by returning.
    if (!target || !b) {
        MoveToBottom();
        return;
    }
    if (QMHelper::IsObjectEnteredInVisibleArea(target)) {
        // The target lies in its own camera's space and the boomerang in the GUI camera's, so the
        // position is converted and the boomerang's depth kept.
        auto* owner = target->MyHOObject();
        auto to = Extensions::CamToCam_ConvertPosition(target->transform()->position(), owner->SuitableCamera(),
                                                       guiCamera.Get());
        to.z = b->transform()->position().z;
        FlyTo(to, true, &HOBoomerangHint::CompleteMoveToObject);
    } else {
        // The border flight ends in this method again, so the visibility test is repeated after
        // every bounce until the pan has brought the target into view.
        MoveToBorder();
        MoveCameraToObject();
    }
    HOSounds::Play("boomerang_rico");
}

// Draws one of the four borders and a random point along it. With left 0, right 1000 and top 600,
// a draw of 2 gives some x between 0 and 1000 at y 600. A side missing from the detector's areas
// counts as 0.
engine::Vector3 HOBoomerangHint::GenerateBorderPointWorld() const {
    auto* d = detector.Get();
    auto side = [d](WorldSide s) {
        if (!d) return engine::Vector2{};
        const auto it = d->MOVE_AREAS.find(s);
        return it != d->MOVE_AREAS.end() ? it->second : engine::Vector2{};
    };
    const float left = side(WorldSide::Left).x, right = side(WorldSide::Right).x;
    const float bottom = side(WorldSide::Bottom).y, top = side(WorldSide::Top).y;
    engine::Vector2 p;
    switch (Randomizer::GetRandValue(0, 4)) {
        case 0:
            p = {left, Randomizer::GetRandValue(bottom, top)};
            break;
        case 1:
            p = {right, Randomizer::GetRandValue(bottom, top)};
            break;
        case 2:
            p = {Randomizer::GetRandValue(left, right), top};
            break;
        default:
            p = {Randomizer::GetRandValue(left, right), bottom};
            break;
    }
    auto* cam = guiCamera.Get();
    auto* b = boomerang.Get();
    // The areas are in screen pixels and the tween needs world units. The depth used for the
    // conversion does not last: the boomerang's own z replaces it.
    engine::Vector3 w = cam ? cam->ScreenToWorldPoint({p.x, p.y, 1}) : engine::Vector3{p.x, p.y, 0};
    if (b) w.z = b->transform()->position().z;
    return w;
}

void HOBoomerangHint::MoveToBorder() {
    auto* cam = guiCamera.Get();
    if (!cam) return;
    // A new point should lie at least half a diagonal away so that bounces cross the screen: with
    // a diagonal of 2000, 1000 pixels or more. After BorderRedraws further draws the last point is
    // taken even if it is nearer, which keeps the loop finite.
    const float minimum = BoomerangScreenDiagonal() * 0.5f;
    const engine::Vector3 at = BoomerangScreen();
    auto farEnough = [&](engine::Vector3 world) {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return engine::Vector2::Distance({s.x, s.y}, {at.x, at.y}) >= minimum;
    };
    engine::Vector3 point = GenerateBorderPointWorld();
    for (int i = 0; i < BorderRedraws && !farEnough(point); ++i) point = GenerateBorderPointWorld();
    FlyTo(point, false, &HOBoomerangHint::MoveToObject);
}

void HOBoomerangHint::MoveCameraToObject() {
    auto* target = Current();
    auto* cam = mainSceneCamera.Get();
    // Each bounce comes back here while the pan may still be running; the flag keeps it from being
    // restarted from the camera's new place.
    if (movingCamera || !target || !cam) return;
    movingCamera = true;
    const auto from = cam->transform()->position();
    const auto to = target->transform()->position();
    panTween_ = engine::TweenEngine::value(cam->gameObject(), engine::Vector2{from.x, from.y},
                                           engine::Vector2{to.x, to.y}, PanSeconds)
                    .setEase(engine::EaseType::linear)
                    .setOnUpdate([w = weak_from_this()](engine::Vector2 v) {
                        auto self = w.lock();
                        // The zoomer clamps the position, so near the scene's edge the camera can
                        // stop short of centring the target.
                        if (auto* z = self ? self->Zoomer() : nullptr) z->ClampCameraPosition({v.x, v.y, 0});
                    })
                    .setOnComplete([w = weak_from_this(), run = run_] {
                        if (auto self = w.lock(); self && self->run_ == run) {
                            self->movingCamera = false;
                            // -1 stands for no pan, and MoveToBottom and Dispose cancel only ids
                            // from 0 up.
                            self->panTween_ = -1;
                        }
                    })
                    .uniqueId();
}

void HOBoomerangHint::CompleteMoveToObject() {
    // A target that vanished during the flight gets no marker but is still removed from the list,
    // so the run moves on.
    if (auto* target = Current()) SetMarker(target);
    if (!destinationObjects.empty()) destinationObjects.erase(destinationObjects.begin());
    if (!destinationObjects.empty())
        MoveToObject();
    else
        MoveToBottom();
}

void HOBoomerangHint::SetMarker(HOVisualObject* object) {
    object->MoveToTopZPosition();
    // The lifted object is remembered before the marker is loaded, so Dispose can put it back even
    // when the marker is missing.
    hovs.emplace_back(object);
    auto* marker = BoomerangInstantiate(MarkerPath);
    if (!marker) {
        engine::Debug::LogWarning("The boomerang's marker " + MarkerPath + " is missing; " + object->name() +
                                  " is only lifted in front");
        return;
    }
    if (auto* scene = SceneLayer()) scene->AddNewSceneObject(marker);
    const auto p = object->transform()->position();
    marker->transform()->SetLocalScale({1, 1, 1});
    marker->transform()->SetPosition({p.x, p.y, p.z + MarkerDepth});
    // The marker takes the target's layer after joining the scene, so the cameras that draw the
    // target draw it as well.
    LayerHelper::SetLayerRecursive(marker, object->gameObject()->layer());
    // OnHOVisualObjectStartAction looks for the target's name in this one to stop the right
    // marker.
    marker->SetName(object->name() + "_Marker");
    auto* ps = marker->GetComponent<engine::ParticleSystem>();
    // A marker without a particle system gets one, since the list of markers and the later stop
    // work through it.
    if (!ps) ps = marker->AddComponent<engine::ParticleSystem>();
    ps->Play(true);
    markers.emplace_back(ps);
}

void HOBoomerangHint::OnHOVisualObjectStartAction(HOObject* hoObject) {
    // The flight is stopped before the drop is set up, so its arrival cannot mark another target.
    if (auto* b = boomerang.Get()) engine::TweenEngine::cancel(b);
    if (auto* d = detector.Get()) engine::TweenEngine::cancel(d->gameObject());
    auto* visual = hoObject ? hoObject->VisualObject.Get() : nullptr;
    for (auto it = watches_.begin(); it != watches_.end(); ++it)
        if (it->object.Get() == hoObject) {
            // The found object needs no further watch. The loop stops after the erase, which makes
            // the iterator invalid.
            hoObject->ObjectStartAction.Remove(it->connection);
            watches_.erase(it);
            break;
        }
    if (visual)
        for (const auto& ref : markers)
            if (auto* m = ref.Get(); m && m->gameObject()->name().find(visual->name()) != std::string::npos) {
                m->Stop();
                break;
            }
    MoveToBottom();
}

void HOBoomerangHint::MoveToBottom() {
    auto* m = mover.Get();
    auto* d = detector.Get();
    auto* b = boomerang.Get();
    auto* cam = guiCamera.Get();
    if (!m || !d || !b || !cam) return;
    // 1.
    const engine::Vector3 at = b->transform()->position();
    const engine::Vector3 screen = cam->WorldToScreenPoint(at);
    // The boomerang's height is worked out in pixels, below the screen's lower edge at 0, and
    // turned back into world units at the same depth. Only y is used from it, so the fall is
    // straight down.
    const engine::Vector3 below = cam->ScreenToWorldPoint({screen.x, -DropBelowPixels, screen.z});
    engine::TweenEngine::cancel(b);
    engine::TweenEngine::move(b, {at.x, below.y, at.z}, DropSeconds)
        .setEase(engine::EaseType::easeInCubic)
        .setOnComplete([w = weak_from_this(), run = run_] {
            // The finish waits for the drop to end, while the cleanup below happens as it begins.
            if (auto self = w.lock(); self && self->run_ == run) self->OnFinishEvent.Raise();
        });
    // 2.
    engine::GameObject::Destroy(d);
    engine::GameObject::Destroy(m);
    mover = {};
    detector = {};
    destinationObjects.clear();
    if (auto* voice = boomerangSoundObject.Reference()) voice->Stop(LoopFadeSeconds);
    boomerangSoundObject = {};
    GesturesBack();
    if (auto* zoomer = Zoomer()) {
        const auto p = zoomer->transform()->position();
        // The zoomer is given the place where the camera stands now, so the view does not jump
        // when the player gets control back.
        zoomer->ResetMove({p.x, p.y});
    }
    if (panTween_ >= 0) engine::TweenEngine::cancel(panTween_);
    panTween_ = -1;
    movingCamera = false;
}

void HOBoomerangHint::GesturesBack() {
    // Called both at the drop and on disposal; the cleared flag makes the second call do nothing.
    if (gesturesOff_)
        if (auto* im = InstancesManager::InputManager())
            if (auto* zoomer = zoomer_.Get()) im->ZoomObjectRegistration(zoomer);
    gesturesOff_ = false;
}

void HOBoomerangHint::Unsubscribe() {
    for (auto& watch : watches_)
        if (auto* o = watch.object.Get()) o->ObjectStartAction.Remove(watch.connection);
    watches_.clear();
}

void HOBoomerangHint::Dispose() {
    // The number changes before anything is taken apart, so a tween completing later no longer
    // matches its run.
    ++run_;
    // Stopped markers let their last particles live out before they go.
    for (const auto& ref : markers) {
        auto* m = ref.Get();
        if (!m) continue;
        m->Stop();
        engine::Ref<engine::GameObject> object(m->gameObject());
        // The delayed call holds just the marker's object and not the tool, so it works even when
        // the tool is destroyed before the time is up.
        engine::TweenEngine::delayedCall(MarkerEndSeconds, [object] {
            if (auto* o = object.Get()) engine::GameObject::Destroy(o);
        });
    }
    markers.clear();
    for (const auto& ref : hovs)
        if (auto* v = ref.Get(); v && !v->objectInPickupProcess) v->MoveToOrgZPosition();
    hovs.clear();
    Unsubscribe();
    destinationObjects.clear();
    // Ended before its drop (the play went): the loop, the gestures and a pan are ended here.
    if (auto* voice = boomerangSoundObject.Reference()) voice->Stop(LoopFadeSeconds);
    boomerangSoundObject = {};
    GesturesBack();
    if (panTween_ >= 0) engine::TweenEngine::cancel(panTween_);
    panTween_ = -1;
    movingCamera = false;
    if (auto* b = boomerang.Get()) {
        engine::TweenEngine::cancel(b);
        engine::GameObject::Destroy(b);
    }
    boomerang = {};
    mover = {};
    detector = {};
    zoomer_ = {};
    // The finish is dropped without being raised: disposing is not reported as an end of the run.
    OnFinishEvent.Clear();
}
