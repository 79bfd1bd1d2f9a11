/*
 * A strike is a chain of waiting steps: StartHint records where the listed objects stand, takes
 * the zoomer off the gestures and waits for the zoom-out, then CalculateMassCentre picks a place,
 * ProcessMassCentre brings the camera there and ProcessHammer starts the tweens. ActiveObjects
 * doubles as the count of objects still to land: Landed takes them out, and the emptied list
 * raises OnFinishEvent. StartHint and Dispose both raise run_, and the tween callbacks that lead
 * on or end the tool compare it with the number they captured, so a late one stops.
 */
#include "HOHammerHint.h"

#include <algorithm>
#include <cmath>

#include "core/startup/InstancesManager.h"
#include "core/text/QMHelper.h"
#include "core/text/Randomizer.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho/tools/HOHintManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/tween/TweenEngine.h"
#include "scene/CameraZoomer.h"
#include "scene/InputManager.h"
#include "scene/SceneLayer.h"

namespace {

// Runs during static initialisation; the flag itself is read nowhere, hence maybe_unused.
[[maybe_unused]] const bool hoHammerHintRegistered = HOHintManager::RegisterTools<HOHammerHint>();

float HammerRandom(float from, float to) { return Randomizer::GetRandValue(from, to); }

// The landing runs after the longest fall; a listed object taken off the board meanwhile never lands.
constexpr float LastLandingSeconds = HOHammerHint::RiseSecondsMax + HOHammerHint::FallSecondsMax;

}  // namespace

HOHammerHint::~HOHammerHint() { Unsubscribe(); }

// Falls back to the current zoomer before a use has stored one, or when the stored one is gone.
CameraZoomer* HOHammerHint::Zoomer() const { return zoomer_ ? zoomer_.Get() : CameraZoomer::Instance(); }

std::vector<engine::Camera*> HOHammerHint::Cameras() const {
    std::vector<engine::Camera*> out;
    auto* zoomer = Zoomer();
    if (!zoomer) return out;
    for (const auto& cam : zoomer->copyToCameras)
        if (auto* c = cam.Get()) out.push_back(c);
    // The zoomer's own camera counts only when no copy camera is left alive, so the two kinds are
    // never kicked together.
    if (out.empty())
        if (auto* own = zoomer->cachedCamera.Get()) out.push_back(own);
    return out;
}

// The finish is added before the first early exit, as that exit already raises the event.
// Positions are recorded here, ahead of the zoom-out and the jump, because they are where the
// objects must come back to.
void HOHammerHint::StartHint(Finish finish) {
    Unsubscribe();
    ++run_;
    if (finish) OnFinishEvent.Add(std::move(finish));
    // 2.
    ActiveObjects.clear();
    if (auto* game = HOPlay())
        for (auto* obj : game->HOActiveObjects())
            if (auto* v = obj->VisualObject.Get())
                ActiveObjects.emplace_back(v->gameObject(), v->transform()->position());
    if (ActiveObjects.empty()) {
        // Nothing to strike: the spent hammer is not given back.
        OnFinishEvent.Raise();
        // This use has not touched the gestures yet, so there is nothing for it to give back.
        return;
    }
    // 1.
    zoomer_ = CameraZoomer::Instance();
    auto* zoomer = zoomer_.Get();
    if (auto* im = InstancesManager::InputManager(); im && zoomer) {
        im->ZoomObjectRemove(zoomer);
        // Set only after a real removal, so FinishHint registers the zoomer again only if it was
        // taken off here.
        gesturesOff_ = true;
    }
    // 3.
    if (!zoomer || !zoomer->IsZoom()) {
        // Nothing to zoom out means no finished event to wait for, so the next step runs directly.
        CalculateMassCentre();
        return;
    }
    // A one-shot watch: it removes itself before going on, so a later zoom-out does not start a
    // second strike. The weak pointer keeps the zoomer's event from holding the hint alive.
    zoomOutWatch_ = zoomer->OnZoomOutFinished.Add([w = weak_from_this()] {
        auto self = w.lock();
        if (!self) return;
        if (auto* z = self->zoomer_.Get()) z->OnZoomOutFinished.Remove(self->zoomOutWatch_);
        self->zoomOutWatch_ = {};
        self->CalculateMassCentre();
    });
    // The second condition covers an event raised inside ZoomOut itself: the watch has then
    // cleared zoomOutWatch_ and moved on, and the step must not run twice.
    if (zoomer->ZoomOut(ZoomOutSeconds) <= 0 && zoomOutWatch_) {
        // No zoom-out started, so none will finish.
        zoomer->OnZoomOutFinished.Remove(zoomOutWatch_);
        zoomOutWatch_ = {};
        CalculateMassCentre();
    }
}

// Compares every pair. With threshold 10 and points at x = 0, 6 and 12, the counts are 2, 3 and 2,
// so index 1 is returned. With threshold 0 not even a point itself is closer, all counts stay 0
// and the first index is returned.
std::size_t HOHammerHint::MassCentre(const std::vector<engine::Vector2>& points, float threshold) {
    std::size_t best = 0;
    int bestCount = 0;
    for (std::size_t a = 0; a < points.size(); ++a) {
        int count = 0;
        for (const auto& b : points)
            if (engine::Vector2::Distance(points[a], b) < threshold) ++count;
        if (count > bestCount) {
            bestCount = count;
            best = a;
        }
    }
    return best;
}

// For example, size 300 and aspect 4:3 give a 600 by 800 view with a diagonal of 1000, so the
// threshold is 500.
float HOHammerHint::Threshold(const engine::Camera* camera) {
    if (!camera) return 0;
    const float height = 2 * camera->orthographicSize();
    const float width = height * camera->aspect();
    return std::sqrt(width * width + height * height) / 2;
}

void HOHammerHint::CalculateMassCentre() {
    // Objects may have gone during the zoom-out. They are dropped before the points are built, so
    // that an index into points is also an index into ActiveObjects.
    DropGone();
    if (ActiveObjects.empty()) {
        OnFinishEvent.Raise();
        return;
    }
    const auto cams = Cameras();
    std::vector<engine::Vector2> points;
    for (const auto& [obj, pos] : ActiveObjects) points.push_back({pos.x, pos.y});
    const float threshold = Threshold(cams.empty() ? nullptr : cams.front());
    ProcessMassCentre(ActiveObjects[MassCentre(points, threshold)].first.Get());
}

void HOHammerHint::ProcessMassCentre(engine::GameObject* centre) {
    auto* visual = centre ? centre->GetComponent<HOVisualObject>() : nullptr;
    auto* zoomer = Zoomer();
    // With no visual, no zoomer, or the centre already on screen, the strike follows at once
    // without a camera move.
    if (!visual || !zoomer || QMHelper::IsObjectEnteredInVisibleArea(visual)) {
        ProcessHammer();
        return;
    }
    // An earlier tween on the zoomer's object would compete with this move for the camera.
    engine::TweenEngine::cancel(zoomer->gameObject());
    const auto from = zoomer->transform()->position();
    const auto to = centre->transform()->position();
    engine::TweenEngine::value(zoomer->gameObject(), engine::Vector2{from.x, from.y}, engine::Vector2{to.x, to.y},
                               MoveSeconds)
        .setEase(engine::EaseType::linear)
        .setOnUpdate([w = weak_from_this()](engine::Vector2 v) {
            auto self = w.lock();
            if (auto* z = self ? self->zoomer_.Get() : nullptr) z->ClampCameraPosition(engine::Vector3{v.x, v.y, 0});
        })
        .setOnComplete(Guarded([run = run_](HOHammerHint& self) {
            if (self.run_ == run) self.ProcessHammer();
        }));
}

// The stack is filled from the last child to the first, so children A, B, C are pushed C, B, A and
// come off as A, B, C. The result therefore follows the hierarchy order.
std::vector<engine::GameObject*> HOHammerHint::CollectBackground(const ::SceneLayer* layer,
                                                                 const std::vector<engine::GameObject*>& listed) {
    std::vector<engine::GameObject*> out;
    if (!layer) return out;
    auto* root = layer->transform();
    // The few objects that carry a camera, looked up once rather than asked of every sprite.
    std::vector<engine::Camera*> cameras;
    engine::Camera::GetAllCameras(cameras);
    std::vector<const engine::GameObject*> skipped(listed.begin(), listed.end());
    for (auto* cam : cameras) skipped.push_back(cam->gameObject());
    // Depth first over the active objects; below a sprite nothing is taken, as every object there has one
    // above it.
    std::vector<engine::Transform*> todo;
    for (int c = root->childCount(); c-- > 0;) todo.push_back(root->GetChild(c));
    while (!todo.empty()) {
        auto* t = todo.back();
        todo.pop_back();
        auto* obj = t->gameObject();
        // An inactive object cuts off its whole branch, since its children are never pushed.
        if (!obj->activeSelf()) continue;
        if (obj->GetComponent<engine::AtlasSprite>()) {
            if (std::find(skipped.begin(), skipped.end(), obj) == skipped.end()) out.push_back(obj);
            // Reached for skipped sprites too, so sprites under a listed object do not dip either.
            continue;
        }
        for (int c = t->childCount(); c-- > 0;) todo.push_back(t->GetChild(c));
    }
    return out;
}

void HOHammerHint::ProcessHammer() {
    // The loop over ActiveObjects below uses its references without a null check and relies on
    // this.
    DropGone();
    // 1.
    BackgroundObjects.clear();
    // Listed objects are handed over to be left out; otherwise they would get a dip as well as a
    // jump.
    std::vector<engine::GameObject*> listed;
    for (const auto& [obj, pos] : ActiveObjects) listed.push_back(obj.Get());
    for (auto* obj : CollectBackground(SceneLayer(), listed))
        BackgroundObjects.emplace_back(obj, obj->transform()->position());
    // 2. the listed objects jump in front and fall back
    for (const auto& [ref, pos] : ActiveObjects) {
        auto* obj = ref.Get();
        auto* visual = obj->GetComponent<HOVisualObject>();
        if (visual) visual->MoveToTopZPosition();
        // Read after MoveToTopZPosition, so both the rise and the fall keep the front depth. Only
        // x and y come from the recorded place: recorded at y 200, an object still there rises to
        // between 230 and 250 and falls back to 200.
        const auto now = obj->transform()->position();
        const auto back = engine::Vector3{pos.x, pos.y, now.z};
        const float fall = HammerRandom(FallSecondsMin, FallSecondsMax);
        engine::Ref<engine::GameObject> target(obj);
        engine::TweenEngine::move(obj, {now.x, now.y + HammerRandom(RiseMin, RiseMax), now.z},
                                  HammerRandom(RiseSecondsMin, RiseSecondsMax))
            .setEase(engine::EaseType::easeOutQuad)
            .setOnComplete([target, back, fall, w = weak_from_this(), run = run_] {
                // The fall asks for neither the hint nor the run, so an object in the air comes
                // down even after Dispose. Only the report to Landed is tied to the run.
                auto* o = target.Get();
                if (!o) return;
                engine::TweenEngine::move(o, back, fall)
                    .setEase(engine::EaseType::easeOutBounce)
                    .setOnComplete([target, w, run] {
                        if (auto self = w.lock(); self && self->run_ == run) self->Landed(target.Get());
                    });
            });
    }
    // A listed object taken away mid-jump never lands: the end must not wait for it.
    if (auto* holder = engine::TweenEngine::holder())
        engine::TweenEngine::delayedCall(holder, LastLandingSeconds + 0.05f, Guarded([run = run_](HOHammerHint& self) {
                                             // This comes 1.25 seconds after the strike (0.2 + 1 +
                                             // 0.05). If the finish has already disposed the tool,
                                             // run_ has changed and the event is not raised again.
                                             if (self.run_ != run) return;
                                             self.DropGone();
                                             if (self.ActiveObjects.empty()) self.OnFinishEvent.Raise();
                                         }));
    // 3. the pictures dip and spring back
    for (const auto& [ref, pos] : BackgroundObjects) {
        auto* obj = ref.Get();
        const auto now = obj->transform()->position();
        engine::Ref<engine::GameObject> target(obj);
        const auto back = pos;
        engine::TweenEngine::move(obj, {now.x, now.y - DipDepth, now.z}, DipSeconds)
            .setEase(engine::EaseType::easeOutQuad)
            .setOnComplete([target, back] {
                if (auto* o = target.Get())
                    engine::TweenEngine::move(o, back, DipBackSeconds).setEase(engine::EaseType::easeOutElastic);
            });
    }
    // Each dip tween holds its own reference and return position, so the list is no longer needed.
    BackgroundObjects.clear();
    // 4. the camera kick
    for (auto* cam : Cameras()) {
        engine::Ref<engine::Camera> ref(cam);
        // The ping-pong ends at the size read here, for example 300 to 295 and back to 300. A
        // smaller orthographic size shows less of the world, which reads as a zoom in.
        const float size = cam->orthographicSize();
        engine::TweenEngine::value(cam->gameObject(), size, size - KickSize, KickSeconds)
            .setEase(engine::EaseType::linear)
            .setLoopPingPong(2)
            .setOnUpdate([ref](float v) {
                if (auto* c = ref.Get()) c->SetOrthographicSize(v);
            });
    }
    // 5.
    HOSounds::Play(StrikeSound);
}

// An object already gone or not in the list changes nothing here; the delayed check in
// ProcessHammer clears the gone ones. An object in its pickup keeps the front depth. The event
// comes last because its handlers may dispose the tool.
void HOHammerHint::Landed(engine::GameObject* obj) {
    if (!obj) return;
    const auto it =
        std::find_if(ActiveObjects.begin(), ActiveObjects.end(), [obj](const auto& e) { return e.first.Get() == obj; });
    if (it == ActiveObjects.end()) return;
    ActiveObjects.erase(it);
    if (auto* visual = obj->GetComponent<HOVisualObject>(); visual && !visual->objectInPickupProcess)
        visual->MoveToOrgZPosition();
    if (ActiveObjects.empty()) OnFinishEvent.Raise();
}

void HOHammerHint::DropGone() {
    std::erase_if(ActiveObjects, [](const auto& e) { return !e.first; });
}

// Dispose does not give the gestures back, so a normal end has to go through here. The flag is
// cleared even when the zoomer or the input manager is gone, so a second call registers nothing.
void HOHammerHint::FinishHint() {
    if (gesturesOff_)
        if (auto* im = InstancesManager::InputManager())
            if (auto* zoomer = zoomer_.Get()) im->ZoomObjectRegistration(zoomer);
    gesturesOff_ = false;
    Dispose();
}

void HOHammerHint::Unsubscribe() {
    if (auto* z = zoomer_.Get(); z && zoomOutWatch_) z->OnZoomOutFinished.Remove(zoomOutWatch_);
    zoomOutWatch_ = {};
}

void HOHammerHint::Dispose() {
    // Makes pending camera-move and landing callbacks stale; falls, dips and the kick still run to
    // their end.
    ++run_;
    Unsubscribe();
    OnFinishEvent.Clear();
    ActiveObjects.clear();
    BackgroundObjects.clear();
}
