/*
 * Runs one bulb as a chain of steps: StartHint picks the target and starts the camera move,
 * FinishMoveHint sends the spark, FinishBomb bursts and lifts the target, End gives back the
 * zoomer and calls the finish. Tweens carry the chain from step to step, and a step with nothing
 * to wait for calls the next one directly. The burst outlives the chain, so a second bulb can
 * start while an earlier burst still holds a target in front. Three references keep these apart:
 * selectObject_ is the choice for this and later bulbs, shot_ the target of the running flight,
 * lifted_ the one held in front.
 */
#include "HOBulbHint.h"

#include <set>

#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "core/text/LayerHelper.h"
#include "core/text/QMHelper.h"
#include "core/text/Randomizer.h"
#include "ho/HOFindPanel.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIPanel.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

namespace {

// The flag exists for its initializer, which registers the tool during static initialization.
[[maybe_unused]] const bool hoBulbHintRegistered = HOHintManager::RegisterTools<HOBulbHint>();

}  // namespace

HOBulbHint::~HOBulbHint() { Dispose(); }

HOGame* HOBulbHint::Game() const { return HOPlay(); }

// Reads mainSceneCamera, so StartHint sets that first. The zoomer on the scene camera's own object
// wins; otherwise the global one serves if it is an orthographic zoomer, and the result is null if
// it is not.
OrthoCameraZoomer* HOBulbHint::Zoomer() const {
    auto* cam = mainSceneCamera.Get();
    auto* zoomer = cam ? cam->gameObject()->GetComponent<OrthoCameraZoomer>() : nullptr;
    return zoomer ? zoomer : dynamic_cast<OrthoCameraZoomer*>(CameraZoomer::Instance());
}

void HOBulbHint::SetSelectObject(HOVisualObject* target) {
    if (auto* old = selectObject_.Get()) old->VisualObjectStartAction.Remove(selectWatch_);
    selectWatch_ = {};
    selectObject_ = target;
    if (!target) return;
    // The callback holds the hint weakly, because the object may outlive it. It compares the found
    // object with the current selection, so that a late call for an earlier target does not forget
    // a newer one.
    selectWatch_ = target->VisualObjectStartAction.Add([w = weak_from_this()](HOVisualObject* found) {
        auto self = w.lock();
        if (!self || self->selectObject_.Get() != found) return;
        found->VisualObjectStartAction.Remove(self->selectWatch_);
        self->selectWatch_ = {};
        self->selectObject_.Reset();
    });
}

void HOBulbHint::LogMissingOnce(const std::string& what) {
    // Named once a play, however many bulbs meet it.
    if (missing_.insert(what).second) engine::Debug::LogWarning("Bulb: " + what + " missing; the bulb goes without it");
}

engine::GameObject* HOBulbHint::MakeEffect(const std::string& path, ::SceneLayer* layer, engine::Vector3 at) {
    auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    auto* obj = tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
    if (!obj) {
        LogMissingOnce("particle template " + path);
        return nullptr;
    }
    if (layer) layer->AddNewSceneObject(obj);
    // Scale and world position are set after the layer has taken the object in, so they hold under
    // its new parent.
    obj->transform()->SetLocalScale({1, 1, 1});
    obj->transform()->SetPosition(at);
    return obj;
}

bool HOBulbHint::FlightOrigin(engine::Vector3& origin) {
    auto* game = Game();
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    auto* button = hud ? hud->GetHitElement(Path) : nullptr;
    auto* widget = button ? button->transform()->Find("LightBulb") : nullptr;
    // Without the button in the panel, or without its child widget, a search by name through the
    // scene stands in.
    auto* found = widget ? widget->gameObject() : engine::GameObject::Find("LightBulb");
    if (!found) {
        LogMissingOnce("the bulb button's \"LightBulb\" widget");
        return false;
    }
    origin = found->transform()->position();
    return true;
}

void HOBulbHint::StartHint(Finish finish) {
    auto* game = Game();
    auto* hoa = game ? game->hoGameActivator.Get() : nullptr;
    // 1. nothing left to point at: the spent bulb is not given back
    if (!game || !hoa || hoa->HOObjectsLive().empty()) {
        if (finish) finish();
        return;
    }
    // From here on End hands out the finish, while Dispose drops it uncalled. The early return
    // above calls it directly, since nothing has been started or switched off yet.
    finish_ = std::move(finish);
    // 2.
    if (auto* old = ps.Get()) engine::GameObject::Destroy(old->gameObject());
    ps.Reset();
    // 3.-4.
    if (!selectObject_) {
        auto* pick = Randomizer::GetRandomElement(game->HOActiveObjects());
        SetSelectObject(pick ? pick->VisualObject.Get() : nullptr);
    }
    auto* target = selectObject_.Get();
    if (!target) {
        // Every listed object is already being picked up.
        End();
        return;
    }
    // 5.
    StartShoot.Raise(target);
    // 6.
    auto* owner = target->MyHOObject();
    suitCamera = owner ? owner->SuitableCamera() : nullptr;
    auto* scene = SceneLayer();
    auto* gui = GUILayer();
    mainSceneCamera = scene ? scene->GetMainCamera() : nullptr;
    guiCamera = gui ? gui->GetMainCamera() : nullptr;
    // Both start effects take only x and y from the button; their depth is one unit from the GUI
    // camera. With the camera at z = -10 they lie at -9.
    const float guiZ = guiCamera ? guiCamera->transform()->position().z + 1 : 1;
    // 7.-9.
    engine::Vector3 origin;
    if (FlightOrigin(origin)) {
        if (auto* flash = MakeEffect(StartParticles, gui, {origin.x, origin.y, guiZ})) {
            engine::Ref<engine::GameObject> ref(flash);
            engine::TweenEngine::delayedCall(flash, FlashSeconds, [ref] {
                if (auto* o = ref.Get()) engine::GameObject::Destroy(o);
            });
        }
        if (auto* spark = MakeEffect(FlyParticles, gui, {origin.x, origin.y, guiZ})) {
            spark->SetName("BulbParticles");
            spark->SetActive(true);
            ps = spark->GetComponent<engine::ParticleSystem>();
            if (auto* p = ps.Get()) p->Play(true);
        }
    }
    // 10.
    auto* zoomer = Zoomer();
    // Kept so that End and Dispose switch on the very zoomer that was switched off here, even if
    // the scene's camera has changed since.
    zoomer_ = zoomer;
    if (zoomer) {
        zoomer->ResetMove({0, 0});
        zoomer->DisableWork();
    }
    // 11.
    auto* camObj = mainSceneCamera ? mainSceneCamera->gameObject() : nullptr;
    // A visible target, or a scene without a camera, needs no pan, so the flight starts within
    // this call.
    if (QMHelper::IsObjectEnteredInVisibleArea(target) || !camObj) {
        FinishMoveHint();
    } else {
        // Tweens already running on the camera object are stopped first, or they would pull it
        // against this one.
        engine::TweenEngine::cancel(camObj);
        const auto from = mainSceneCamera->transform()->position();
        const auto to = target->transform()->position();
        // Only x and y are tweened: from (0, 0) to (400, 200) the value after 0.25 s is (200,
        // 100). Each step goes through the zoomer's clamp. Without a zoomer the camera stays put,
        // but the flight still follows after half a second.
        moveTween_ = engine::TweenEngine::value(camObj, engine::Vector2{from.x, from.y}, engine::Vector2{to.x, to.y},
                                                MoveSeconds)
                         .setEase(engine::EaseType::linear)
                         .setOnUpdate([w = weak_from_this()](engine::Vector2 v) {
                             auto self = w.lock();
                             if (auto* z = self ? self->zoomer_.Get() : nullptr) z->ClampCameraPosition({v.x, v.y, 0});
                         })
                         .setOnComplete(Guarded([](HOBulbHint& self) {
                             // The id is forgotten before going on, so Dispose does not cancel a
                             // tween that has already ended.
                             self.moveTween_ = -1;
                             self.FinishMoveHint();
                         }))
                         .uniqueId();
    }
    // 12.
    HOSounds::Play("lamp_fly");
}

// Continues after the camera move, or directly from StartHint. The selection is read again here
// because its watch may have emptied it during the move.
void HOBulbHint::FinishMoveHint() {
    // 1. found during the camera move: no flight, no burst
    auto* target = selectObject_.Get();
    if (!target) {
        End();
        return;
    }
    // The flight keeps its own reference: the watch may clear selectObject_ on the way, and
    // FinishBomb still has to know which object was shot at.
    shot_ = target;
    auto* spark = ps.Get();
    auto* game = Game();
    auto* panel = game && game->FindPanel() ? game->FindPanel()->FlyingPanel() : nullptr;
    // With nothing to fly, or nothing to fly over, the burst follows at once; FinishShoot is still
    // raised before it, as in a normal flight.
    if (!spark || !panel) {
        if (spark && !panel) LogMissingOnce("the find panel's flying overlay");
        FinishShoot.Raise(target);
        FinishBomb();
        return;
    }
    // 2.-3.
    spark->transform()->SetParent(panel->transform());
    // Converted only now, with the camera at rest, since the target's place on screen depends on
    // where the camera stands. The spark flies to this fixed point and does not follow a target
    // that moves meanwhile.
    auto at =
        Extensions::CamToCam_ConvertPosition(target->transform()->position(), suitCamera.Get(), guiCamera.Get(), 1.f);
    at.z = panel->transform()->position().z + 1;
    // 4.-5.
    flyTween_ = engine::TweenEngine::move(spark->gameObject(), at, FlySeconds)
                    .setEase(engine::EaseType::linear)
                    .setOnComplete(Guarded([](HOBulbHint& self) {
                        self.flyTween_ = -1;
                        self.FinishBomb();
                    }))
                    .uniqueId();
    FinishShoot.Raise(target);
}

// Ends the flight. A target already being picked up gets neither lift nor burst, but End runs in
// each case so the finish is still called.
void HOBulbHint::FinishBomb() {
    // 1.
    auto* target = shot_.Get();
    shot_.Reset();
    if (target && !target->objectInPickupProcess) {
        // At most one object is held in front, so one left from an earlier bulb goes back before
        // the new target takes its place.
        if (auto* other = lifted_.Get(); other && other != target) PutBack(other);
        target->MoveToTopZPosition();
        // A second burst on the same target finds it already lifted and adds no second watch;
        // liftWatch_ could hold only one connection.
        if (!lifted_) {
            lifted_ = target;
            liftWatch_ = target->VisualObjectStartAction.Add([w = weak_from_this()](HOVisualObject* found) {
                if (auto self = w.lock()) self->PutBack(found);
            });
        }
        // Read after the lift, so that the burst takes its depth from the raised target.
        const auto p = target->transform()->position();
        if (auto* boom = MakeEffect(BoomParticles, SceneLayer(), {p.x, p.y, p.z + 1})) {
            LayerHelper::SetLayerRecursive(boom, target->gameObject()->layer());
            if (auto* effect = boom->GetComponent<engine::ParticleSystem>()) effect->Play(true);
            ++boomEffectCounter;
            engine::Ref<engine::GameObject> ref(boom);
            // The last burst to end puts the target back. With bursts at 0 s and 2 s the counter
            // goes from 1 to 2, falls to 1 at 3 s, where the target stays in front, and to 0 at 5
            // s, where it returns. The effect is destroyed before the hint is checked, so it goes
            // away even when the hint no longer exists.
            engine::TweenEngine::delayedCall(boom, BoomSeconds, [ref, w = weak_from_this()] {
                if (auto* o = ref.Get()) engine::GameObject::Destroy(o);
                auto self = w.lock();
                if (!self || --self->boomEffectCounter > 0) return;
                if (auto* lifted = self->lifted_.Get()) self->PutBack(lifted);
            });
        } else if (boomEffectCounter <= 0) {
            // No burst to wait for: the target goes back now.
            PutBack(target);
        }
    }
    End();
}

// Does nothing for an object that is not the lifted one, so the burst timer, the found watch and a
// new target may each call it without undoing another's lift.
void HOBulbHint::PutBack(HOVisualObject* target) {
    if (!target || lifted_.Get() != target) return;
    target->VisualObjectStartAction.Remove(liftWatch_);
    liftWatch_ = {};
    lifted_.Reset();
    // A target being picked up has its z moved by its own flight.
    if (!target->objectInPickupProcess) target->MoveToOrgZPosition();
}

void HOBulbHint::End() {
    // 3.-4.
    if (auto* zoomer = zoomer_.Get()) zoomer->EnableWork();
    zoomer_.Reset();
    HOSounds::Play("lamp_end");
    // 5.
    const auto mode =
        UniversalController::IsExists() ? UniversalController::Instance()->HOSceneAndGUIModifier() : nullptr;
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HOMorphGame)) SetSelectObject(nullptr);
    // 6.
    auto finish = std::move(finish_);
    // Emptied before the call, so a finish that starts this bulb again or disposes it cannot have
    // its new state wiped or be called twice.
    finish_ = nullptr;
    if (finish) finish();
}

// Stops the chain without calling the finish and gives the zoomer back if a bulb was still
// running. Each field is reset after use, so the destructor can run it again after an explicit
// call.
void HOBulbHint::Dispose() {
    StartShoot.Clear();
    finish_ = nullptr;
    if (moveTween_ >= 0) engine::TweenEngine::cancel(moveTween_);
    if (flyTween_ >= 0) engine::TweenEngine::cancel(flyTween_);
    moveTween_ = flyTween_ = -1;
    if (auto* zoomer = zoomer_.Get()) zoomer->EnableWork();
    zoomer_.Reset();
    SetSelectObject(nullptr);
    if (auto* lifted = lifted_.Get()) lifted->VisualObjectStartAction.Remove(liftWatch_);
    lifted_.Reset();
    liftWatch_ = {};
}
