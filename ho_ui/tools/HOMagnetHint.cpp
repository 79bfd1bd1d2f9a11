/*
 * Each target object gets an entry in pulls_, and its id, not a pointer, travels through the
 * delayed steps: AddMoveToMagnet sends a copy flying, Stick fixes it to the magnet, MoveComplete
 * finishes the real object and PullEnded removes the entry. Any step that finds its object or copy
 * gone goes to PullEnded early, so the count still reaches zero, and the last entry to leave
 * schedules the hiding and the finish. Dispose undoes whatever a use still holds and serves the
 * start, the finish and the destructor alike.
 */
#include "HOMagnetHint.h"

#include <algorithm>
#include <utility>

#include "GUIMagnetDetector.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/HOController.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputManager.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayer.h"

namespace {

[[maybe_unused]] const bool hoMagnetHintRegistered = HOHintManager::RegisterTools<HOMagnetHint>();

// Asks Exists before loading, so a missing template comes back as null and each caller decides how
// to go on: the magnet itself cannot start, while a missing trail is only logged.
engine::GameObject* MagnetInstantiate(const std::string& path) {
    auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    return tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
}

}  // namespace

HOMagnetHint::~HOMagnetHint() { Dispose(); }

HOGame* HOMagnetHint::Game() const { return HOPlay(); }

// Counts the battery boosts acquired and not yet released, since a released one leaves pulls_ with
// its entry.
int HOMagnetHint::HeldBoosts() const {
    return static_cast<int>(std::count_if(pulls_.begin(), pulls_.end(), [](const Pull& p) { return p.boosted; }));
}

// The pointer leads into the vector, so it holds only until pulls_ next changes. Look the id up
// again after any call that may end a pull.
HOMagnetHint::Pull* HOMagnetHint::PullOf(int id) {
    const auto it = std::find_if(pulls_.begin(), pulls_.end(), [id](const Pull& p) { return p.id == id; });
    return it != pulls_.end() ? &*it : nullptr;
}

void HOMagnetHint::StartHint(Finish finish) {
    // Clears what an earlier use left, including its boosts and gestures, before this one takes
    // its own.
    Dispose();
    ++run_;
    // 1.
    auto* game = Game();
    // Without a controller the count is 0, so no target is asked for and the start ends below.
    const int active = HOController::IsExists() ? HOController::Instance()->HowMuchObjectsAreActive() : 0;
    std::vector<HOObject*> targets;
    if (game) targets = game->GetHOActiveObjectsToTargetAmount(std::min(active, maxHOCountForMagnet));
    // The loop below uses each visual without a null check and relies on this.
    std::erase_if(targets, [](HOObject* o) { return !o->VisualObject; });
    if (targets.empty()) {
        engine::Debug::LogWarning("The magnet has no listed object to pull; it ends at once");
        // The finish is called directly on the early exits because it joins OnFinishEvent only at
        // the end of a successful start.
        if (finish) finish();
        return;
    }
    // 2.-3. the template, checked before anything is changed so that a bad one leaves the play as it was
    auto* object = MagnetInstantiate(TemplatePath);
    auto* mover = object ? object->GetComponent<DetectorMover>() : nullptr;
    // A null result covers a missing template, a missing mover and a detector of another kind, so
    // one check below handles all three.
    auto* detector = mover ? dynamic_cast<GUIMagnetDetector*>(mover->GetDetector()) : nullptr;
    if (!detector) {
        engine::Debug::LogError("The magnet cannot start: " + TemplatePath +
                                (object ? " has no magnet detector on its mover" : " is missing"));
        if (object) engine::GameObject::Destroy(object);
        if (finish) finish();
        return;
    }
    object->SetName(Path);
    if (auto* gui = GUILayer()) gui->AddNewSceneObject(object);
    object->transform()->SetLocalScale({1, 1, 1});
    object->transform()->SetLocalPosition({});
    magnet = object;
    magnetDetector = detector;
    detector->OnEnableManual();
    // 4.
    auto* cam = detector->SceneCamera();
    // The zoomer on the detector's own camera goes first, then the current one if it is of this
    // type. With neither, there is no zoom-out and the gestures stay on.
    auto* zoomer = cam ? cam->gameObject()->GetComponent<OrthoCameraZoomer>() : nullptr;
    if (!zoomer) zoomer = dynamic_cast<OrthoCameraZoomer*>(CameraZoomer::Instance());
    zoomer_ = zoomer;
    if (zoomer) {
        zoomer->ZoomOut(ZoomOutSeconds);
        if (auto* im = InstancesManager::InputManager()) {
            im->ZoomObjectRemove(zoomer);
            gesturesOff_ = true;
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto* owner = targets[i];
        auto* visual = owner->VisualObject.Get();
        MagnetObjects.emplace_back(visual);
        // Dispose does not reset the counter, so an id from an earlier use matches no pull of this
        // one.
        const int id = ++nextPull_;
        pulls_.push_back({id, visual, {}, false});
        // 5.-6.
        owner->DisconnectInputSink();
        const auto p = visual->transform()->position();
        const auto* seen = owner->SuitableCamera();
        // Only the depth changes, to FrontDepth from the camera's z; without a camera the object
        // keeps its own.
        const float front = seen ? seen->transform()->position().z + FrontDepth : p.z;
        visual->transform()->SetPosition({p.x, p.y, front});
        // 7.
        if (game) game->ToShowInGUI(owner);
        visual->objectInPickupProcess = true;
        // The starts are staggered: the first target waits FirstPullSeconds and the third waits
        // two PullStepSeconds longer.
        engine::TweenEngine::delayedCall(FirstPullSeconds + PullStepSeconds * static_cast<float>(i),
                                         Guarded([id](HOMagnetHint& self) { self.AddMoveToMagnet(id); }));
    }
    // 8.
    if (finish) OnFinishEvent.Add(std::move(finish));
    HOSounds::Play("magnet");
}

void HOMagnetHint::AddMoveToMagnet(int id) {
    auto* pull = PullOf(id);
    auto* object = pull ? pull->visual.Get() : nullptr;
    auto* owner = object ? object->MyHOObject() : nullptr;
    auto* detector = magnetDetector.Get();
    if (!owner || !detector) {
        // Taken off the board meanwhile: nothing to pull, but the end still follows the last pull.
        if (!detector) engine::Debug::LogWarning("The magnet went before its pull");
        PullEnded(id);
        return;
    }
    // 1.
    if (auto* game = Game()) game->HandleObjectStartAction(owner);
    // The start action runs game code that may take the object away or change pulls_, so both
    // pointers are fetched anew.
    pull = PullOf(id);
    object = pull ? pull->visual.Get() : nullptr;
    if (!object) {
        PullEnded(id);
        return;
    }
    // 2.
    auto* panel = magnet ? magnet->GetComponentInChildren<engine::ui::UIPanel>() : nullptr;
    auto* sprite = object->PlacementUISprite(detector->Widget.Get(detector), panel);
    auto* copy = sprite ? sprite->gameObject() : nullptr;
    if (!copy) {
        PullEnded(id);
        return;
    }
    // From here PullEnded and Dispose can destroy the copy if the pull is cut short.
    pull->copy = copy;
    // 3.
    if (auto* trail = MagnetInstantiate(TrailPath)) {
        if (auto* gui = GUILayer()) gui->AddNewSceneObject(trail);
        // Parent first: the scale and position set next are relative to the copy, which carries
        // the trail along.
        trail->transform()->SetParent(copy->transform(), false);
        trail->transform()->SetLocalScale({1, 1, 1});
        trail->transform()->SetLocalPosition({});
        // Made quiet, so that the play's preloaded copy shows nothing.
        if (auto* ps = trail->GetComponent<engine::ParticleSystem>()) ps->Play(true);
    } else {
        engine::Debug::LogWarning("The magnet's trail " + TrailPath + " is missing; the copy flies without it");
    }
    // 4.
    if (auto* battery = InstancesManager::BatteryManager()) {
        battery->AcquireResources();
        // The flag pairs this acquire with one release, made by PullEnded or by Dispose, whichever
        // removes the entry.
        pull->boosted = true;
    }
    // 5.
    auto* point = detector->GetPosition();
    const auto at = copy->transform()->position();
    // Without a point on the detector the copy flies to the detector itself. It keeps its own z in
    // either case.
    const auto to = point ? point->position() : detector->transform()->position();
    engine::TweenEngine::move(copy, {to.x, to.y, at.z}, FlySeconds).setEase(engine::EaseType::easeInElastic);
    // 6.
    engine::Ref<engine::Transform> pointRef(point);
    // The sticking goes by the clock, not by the flight's completion, and the point is held by
    // reference because it may go before then.
    engine::TweenEngine::delayedCall(StickSeconds, Guarded([id, pointRef](HOMagnetHint& self) {
                                         auto* p = self.PullOf(id);
                                         auto* copy = p ? p->copy.Get() : nullptr;
                                         if (!copy) {
                                             self.PullEnded(id);
                                             return;
                                         }
                                         // The flight is stopped before the copy changes parent; a
                                         // move still running would go on steering it towards the
                                         // old target. Keeping the world position lets the copy
                                         // stay where it is on screen.
                                         engine::TweenEngine::cancel(copy);
                                         if (auto* at = pointRef.Get()) copy->transform()->SetParent(at, true);
                                         self.Stick(id);
                                     }));
}

// Expects a live copy, which its caller has just checked. The two random offsets spread the copies
// around the point instead of stacking them on one spot, and the end of the wobble completes the
// pull.
void HOMagnetHint::Stick(int id) {
    auto* pull = PullOf(id);
    auto* copy = pull ? pull->copy.Get() : nullptr;
    if (!copy) return;
    if (auto* sprite = copy->GetComponent<engine::ui::UISprite>()) sprite->SetDepth(CopyDepth);
    const float x = static_cast<float>(Randomizer::GetRandValue(WobbleFrom, WobbleTo));
    const float y = static_cast<float>(Randomizer::GetRandValue(WobbleFrom, WobbleTo));
    engine::TweenEngine::moveLocal(copy, {x, y, copy->transform()->localPosition().z}, WobbleSeconds)
        .setEase(engine::EaseType::easeOutElastic)
        .setOnComplete(Guarded([id](HOMagnetHint& self) { self.MoveComplete(id); }));
}

void HOMagnetHint::MoveComplete(int id) {
    auto* pull = PullOf(id);
    auto* object = pull ? pull->visual.Get() : nullptr;
    if (!object) {
        PullEnded(id);
        return;
    }
    // Held by reference because MoveObjectComplete below may destroy the owner.
    engine::Ref<HOObject> owner(object->MyHOObject());
    // The copy stays on the magnet and leaves with it: it is not the flight's removable part here.
    if (auto* copy = pull->copy.Get()) {
        effects.emplace_back(copy);
        if (object->RemovableObject.Get() == copy) object->SetRemovableObject(nullptr);
        // The copy now belongs to effects. Were it left here, PullEnded would destroy it at once
        // instead of letting it stay on the magnet until Dispose.
        pull->copy = {};
    }
    // The object's end may take it off the board at once.
    object->MoveObjectComplete();
    if (auto* o = owner.Get()) o->Dispose();
    // Passed by id, as pull and object may both be stale after MoveObjectComplete.
    PullEnded(id);
}

void HOMagnetHint::PullEnded(int id) {
    const auto it = std::find_if(pulls_.begin(), pulls_.end(), [id](const Pull& p) { return p.id == id; });
    if (it != pulls_.end()) {
        // Only a pull that took a boost gives one back; a pull ended before its flight never
        // acquired any.
        if (it->boosted)
            if (auto* battery = InstancesManager::Container()->batteryManager.get()) battery->ReleaseResources();
        if (auto* copy = it->copy.Get()) engine::GameObject::Destroy(copy);
        pulls_.erase(it);
    }
    // The same object pulled by no one, or gone.
    std::erase_if(MagnetObjects, [this](const auto& ref) {
        return !ref || std::none_of(pulls_.begin(), pulls_.end(), [&ref](const Pull& p) { return p.visual == ref; });
    });
    // With three pulls, the first two ends stop here and only the third sets the timers. Both
    // delays count from this moment, not one from the other.
    if (!pulls_.empty()) return;
    engine::TweenEngine::delayedCall(HideSeconds, Guarded([](HOMagnetHint& self) {
                                         if (auto* d = self.magnetDetector.Get()) d->Hide();
                                     }));
    engine::TweenEngine::delayedCall(FinishSeconds, Guarded([](HOMagnetHint& self) {
                                         if (!self.OnFinishEvent.Empty()) self.OnFinishEvent.Raise();
                                     }));
}

// Clearing the flag makes a repeat harmless: FinishHint calls this and then Dispose, which calls
// it again.
void HOMagnetHint::GesturesBack() {
    if (gesturesOff_)
        if (auto* im = InstancesManager::InputManager())
            if (auto* zoomer = zoomer_.Get()) im->ZoomObjectRegistration(zoomer);
    gesturesOff_ = false;
}

void HOMagnetHint::FinishHint() {
    GesturesBack();
    Dispose();
}

void HOMagnetHint::Dispose() {
    // Raised first, so the run number has already moved on while the rest is taken down.
    ++run_;
    // Boosts of pulls cut short, and their copies in flight.
    for (auto& pull : pulls_) {
        // One release for each boosted pull: with three pulls of which two are boosted, the
        // battery gets two.
        if (pull.boosted)
            if (auto* battery = InstancesManager::Container()->batteryManager.get()) battery->ReleaseResources();
        if (auto* copy = pull.copy.Get()) engine::GameObject::Destroy(copy);
    }
    pulls_.clear();
    // The stuck copies are destroyed by themselves rather than left to go with the magnet, since
    // one whose point was gone was never attached to it.
    for (const auto& ref : effects)
        if (auto* copy = ref.Get()) engine::GameObject::Destroy(copy);
    effects.clear();
    MagnetObjects.clear();
    // Must come before zoomer_ is cleared below, as it needs that reference to register the zoomer
    // again.
    GesturesBack();
    if (auto* m = magnet.Get()) engine::GameObject::Destroy(m);
    magnet = {};
    magnetDetector = {};
    zoomer_ = {};
    OnFinishEvent.Clear();
}
