/*
 * Runs the found sequence as a chain in which each step starts the next. A tap raises the start
 * event, and StartRoundParticles then plays the burst and pulse of the chosen effect. After half a
 * second the pulse is cancelled, the scale settles and EndStartEffect sends a copy of the sprite
 * to the find panel. The copy's arrival destroys it and raises the end event, which a missing
 * panel entry raises at once. Objects used by later steps are held in Refs, because they can be
 * destroyed between two steps.
 */
#include "HOVisualObject.h"

#include <cmath>

#include "HOGame.h"
#include "HOGameActivator.h"
#include "HOObject.h"
#include "HOSounds.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "core/text/LayerHelper.h"
#include "core/text/QMHelper.h"
#include "core/text/Randomizer.h"
#include "launch/UniversalController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"
#include "scene/VXHelper.h"

QM_COMPONENT(HOVisualObjectEffect, "HOVisualObjectEffect");
QM_COMPONENT(HOVisualObject, "HOVisualObject");

// ---- effect base

void HOVisualObjectEffect::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Taken before any effect moves the object, so MoveToOrgZPosition has the scene depth to go
    // back to.
    orgZ = transform()->position().z;
}

// The grandparent is tried only when the parent has no HOObject. A failed search leaves the cache
// empty, so the next call searches again.
HOObject* HOVisualObjectEffect::MyHOObject() {
    if (auto* o = myHOObject.Get()) return o;
    auto* parent = gameObject()->parentObject();
    HOObject* found = parent ? parent->GetComponent<HOObject>() : nullptr;
    if (!found && parent && parent->parentObject()) found = parent->parentObject()->GetComponent<HOObject>();
    myHOObject = found;
    return found;
}

namespace {

// Gives null when nothing exists at the path, which lets callers skip a particle effect or build a
// substitute.
engine::GameObject* InstantiateTemplate(const std::string& path, engine::Transform* parent = nullptr) {
    auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    return tpl ? engine::Resources::Instantiate(*tpl, parent) : nullptr;
}

SceneLayer* LayerOf(SceneLayer::LayerType type) {
    auto* layers = InstancesManager::SceneLayersManager();
    return layers ? layers->GetLayer(type) : nullptr;
}

// An activator above the object wins over the current one; the result is null when there is
// neither, or when the activator has no play.
HOGame* GameOf(engine::GameObject* obj) {
    auto* hoa = obj->GetComponentInParent<HOGameActivator>();
    if (!hoa) hoa = HOGameActivator::Current();
    return hoa ? hoa->GetHOGame() : nullptr;
}

}  // namespace

void HOVisualObjectEffect::StartEffect() {
    auto* owner = MyHOObject();
    // 1. the burst, made once and reused
    if (!RoundParticles) {
        if (auto* p = InstantiateTemplate("Particles/HiddenObject/HOParticlesRound")) {
            p->SetName(name() + "_HOParticlesRound");
            if (auto* layer = LayerOf(SceneLayer::LayerType::Scene)) layer->AddNewSceneObject(p);
            LayerHelper::SetLayerRecursive(p, gameObject()->layer());
            RoundParticles = p;
        }
    }
    // 2.
    if (auto* game = GameOf(gameObject())) game->ToShowInGUI(owner);
    // 3. the object in front of its camera, the burst just before the scene
    const auto pos = transform()->position();
    auto* cam = owner ? owner->SuitableCamera() : nullptr;
    // Without a camera the object keeps its z. For a HOVisualObject this depth lasts only until
    // step 7, where its StartObjectEffect moves it to camera z + 10.
    transform()->SetPosition({pos.x, pos.y, cam ? cam->transform()->position().z + 1 : pos.z});
    if (auto* p = RoundParticles.Get()) {
        p->transform()->SetPosition({pos.x, pos.y, -1});
        // 4.
        if (auto* r = p->GetComponent<engine::ParticleSystemRenderer>()) {
            r->SetEnabled(false);
            r->SetEnabled(true);
        }
        if (auto* ps = p->GetComponent<engine::ParticleSystem>()) ps->Play(true);
        // 5. larger objects get a larger burst
        const auto* r = gameObject()->GetComponent<engine::Renderer>();
        // Half the diagonal of the bounds, divided by 100. Bounds of 300 by 400 with no depth have
        // a diagonal of 500, so d is 2.5 and the scale is multiplied by 2.5 and then by 1.33. At d
        // of 1 or less, or without a renderer, only the 1.33 applies.
        const float d = r ? r->bounds().size().Magnitude() * 0.5f / 100.f : 0.f;
        auto scale = p->transform()->localScale();
        if (d > 1) scale = scale * d;
        p->transform()->SetLocalScale(scale * 1.33f);
        // 6.
        const float turn = 360.f * static_cast<float>(Randomizer::GetRandOneMinusOne());
        engine::TweenEngine::rotateZ(p, p->transform()->localEulerAngles().z + turn, 3.1f)
            .setEase(engine::EaseType::easeInOutSine);
    }
    // 7.
    StartObjectEffect();
    // A restart within the half second drops the pending call, so that StartEffectComplete does
    // not run twice for one sequence.
    StopTween(effectCall_, false);
    effectCall_ = engine::TweenEngine::delayedCall(gameObject(), 0.5f, [this] {
                      // The id is cleared first, since the call it names has now fired and must
                      // not be stopped later.
                      effectCall_ = -1;
                      StartEffectComplete();
                  }).uniqueId();
    // 9.
    HOSounds::Play(Randomizer::GetRandBool() ? "ho_found_1" : "ho_found_3");
}

// The pulse swings between the current scale and 1.33 times it, until StartEffectComplete cancels
// it. The lambda holds `to` by reference, so it has to run before this method returns.
void HOVisualObjectEffect::StartObjectEffect() {
    const auto to = transform()->localScale() * 1.33f;
    StopAndPlayTween(pulseTween_, false,
                     [&] { return engine::TweenEngine::scale(gameObject(), to, 0.3f).setLoopPingPong().uniqueId(); });
}

void HOVisualObjectEffect::StartEffectComplete() {
    // The pulse takes 0.3 s each way, so at 0.5 s it is cut off on its way back. It must be gone
    // before the next tween starts, or both would write the scale; that tween runs from wherever
    // the pulse stopped.
    engine::TweenEngine::cancel(gameObject(), false);
    pulseTween_ = -1;
    engine::TweenEngine::scale(gameObject(), {1, 1, 1}, 0.33f).setOnComplete([this] { EndStartEffect(); });
}

// Changes only the depth: with the camera at z -10 the object lands at z 0. Without an owner or a
// camera it stays where it is.
void HOVisualObjectEffect::MoveToTopZPosition() {
    auto p = transform()->position();
    auto* cam = MyHOObject() ? MyHOObject()->SuitableCamera() : nullptr;
    if (!cam) return;
    p.z = cam->transform()->position().z + 10;
    transform()->SetPosition(p);
}

void HOVisualObjectEffect::MoveToOrgZPosition() {
    auto p = transform()->position();
    p.z = orgZ;
    transform()->SetPosition(p);
}

void HOVisualObjectEffect::MakePixelPerfect() {}

// ---- visual variant

void HOVisualObject::OnCreate() {
    HOVisualObjectEffect::OnCreate();
    auto* sink = InputSinkSafe();
    // Held as a Ref because the sink may be destroyed before this component is.
    sink_ = sink;
    sink->OnUp.Add(this, &HOVisualObject::OnTapUp);
}

void HOVisualObject::OnDestroyed() {
    // After a tap the handler is already off the event, so this can be a second removal of the
    // same handler.
    if (auto* sink = sink_.Get()) sink->OnUp.Remove(this, &HOVisualObject::OnTapUp);
    HOVisualObjectEffect::OnDestroyed();
}

void HOVisualObject::OnTapUp(engine::GameObject* sender) {
    // Unsubscribed before anything else happens, so another tap during the sequence cannot start
    // it again.
    if (auto* sink = sink_.Get()) sink->OnUp.Remove(this, &HOVisualObject::OnTapUp);
    HOVisualObjectEffect* fx = sender ? sender->GetComponent<HOVisualObjectEffect>() : nullptr;
    // When the tapped object carries an effect component, that one plays the effect; otherwise
    // this variant plays its own.
    effect = fx ? fx : this;
    StartAction();
}

void HOVisualObject::StartAction() {
    VisualObjectStartAction.Raise(this);
    // Set once the listeners have returned, so a Dispose called from inside the start event would
    // be overwritten here.
    objectInPickupProcess = true;
}

void HOVisualObject::Dispose() { objectInPickupProcess = false; }

void HOVisualObject::StartRoundParticles() {
    // Covers a sequence started without a tap, when no effect has been chosen yet.
    if (!effect) effect = this;
    effect->StartEffect();
}

void HOVisualObject::StartObjectEffect() {
    HOVisualObjectEffect::StartObjectEffect();
    MoveToTopZPosition();
}

void HOVisualObject::EndStartEffect() { RunMoveToPanel(); }

// Looks up the play, its find panel and the entry of the owning object in turn, then starts the
// flight. The move, the swell, the fade and the spin are separate tweens on the same copy, and
// only the end of the move continues the sequence.
void HOVisualObject::RunMoveToPanel() {
    auto* game = GameOf(gameObject());
    auto* panel = game ? game->FindPanel() : nullptr;
    auto* destination = panel ? panel->FindControlByIndex(MyHOObject()) : nullptr;
    auto* sprite = destination ? PlacementUISprite(destination, nullptr) : nullptr;
    if (!sprite) {
        // A consistent play lists every object it lets be tapped; without an entry the find still counts.
        engine::Debug::LogWarning(name() + ": no find-panel entry to fly to" + (game ? "" : " (no play)") +
                                  (panel ? "" : " (no panel)"));
        MoveObjectComplete();
        return;
    }
    auto* flying = sprite->gameObject();
    AddRotateMoment(sprite);
    const auto from = flying->transform()->position();
    const auto to = destination->transform()->position();
    AddMoveMoment(flying, to.x, to.y, 0.5f, nullptr);
    // A find is often a few pixels across over a busy scene: the copy swells to twice its size halfway and
    // lands at its own, and its fade eases in so it stays nearly opaque until it lands.
    const auto size = flying->transform()->localScale();
    engine::TweenEngine::scale(flying, {size.x * 2, size.y * 2, size.z}, 0.25f)
        .setEase(engine::EaseType::easeOutSine)
        .setLoopPingPong(2);
    // The fade is twice as long as the 0.5 s flight. At landing the cubic ease has covered 0.5
    // cubed, or 0.125, of the way, so a copy that began opaque is still at 0.875 alpha when it is
    // destroyed.
    engine::TweenEngine::alphaWidget(sprite, 0.f, 1.f).setEase(engine::EaseType::easeInCubic);
    HOSounds::Play("ho_item_fly");
    // The trail follows the same curve, a little slower to fade out.
    if (auto* trail =
            InstantiateTemplate("Particles/HiddenObject/HOParticlesTailPlum", flying->transform()->parent())) {
        // The trail shares the copy's parent, so the copy's local position puts it in the same
        // place.
        trail->transform()->SetLocalPosition(flying->transform()->localPosition());
        const float z = trail->transform()->position().z;
        const engine::Vector3 s{from.x, from.y, z}, e{to.x, to.y, z};
        auto path = engine::TweenPath::Bezier({s, {(s.x + e.x) / 2, s.y, z}, {e.x, (s.y + e.y) / 2, z}, e});
        engine::TweenEngine::move(trail, path, 0.5f).setEase(engine::EaseType::easeInSine);
        // The trail may go earlier, for example with its parent, and the delayed call must then
        // find nothing to destroy. The delay leaves it 0.25 s after the landing.
        engine::Ref<engine::GameObject> ref(trail);
        engine::TweenEngine::delayedCall(0.75f, [ref] {
            if (auto* t = ref.Get()) engine::GameObject::Destroy(t);
        });
        tailParticles = trail;
    }
}

// Builds the copy from the template, or from a bare object when there is none, and gives it the
// atlas and current sprite of the scene object. It also hides the scene sprite and registers the
// copy as RemovableObject, so MoveObjectComplete destroys it.
engine::ui::UISprite* HOVisualObject::PlacementUISprite(engine::ui::UIWidget* destinationWidget,
                                                        engine::ui::UIPanel* destinationPanel) {
    auto* obj = InstantiateTemplate("GUI/HO/FlyingObject");
    if (!obj) obj = engine::GameObject::Create("FlyingObject");
    auto* sprite = obj->GetComponent<engine::ui::UISprite>();
    if (!sprite) sprite = obj->AddComponent<engine::ui::UISprite>();
    auto* sceneSprite = GetSprite();
    if (sceneSprite) {
        if (!sceneSprite->collection.empty()) sprite->SetAtlasName(sceneSprite->collection);
        if (const auto* def = sceneSprite->CurrentSprite()) sprite->SetSpriteName(def->name);
    }
    auto* gui = LayerOf(SceneLayer::LayerType::GUI);
    if (gui) gui->AddNewSceneObject(obj);
    // The given panel comes first, then the find panel's flying panel, and last the parent of the
    // destination entry.
    engine::ui::UIPanel* parent = destinationPanel;
    if (!parent)
        if (auto* game = GameOf(gameObject()))
            if (auto* panel = game->FindPanel()) parent = panel->FlyingPanel();
    if (parent)
        obj->transform()->SetParent(parent->transform());
    else if (destinationWidget)
        obj->transform()->SetParent(destinationWidget->transform()->parent());
    VerifyAndFlipHorizontal(sprite);
    // Local angles are relative to the parent, so they are set after the parent has been chosen.
    obj->transform()->SetLocalEulerAngles(transform()->localEulerAngles());
    // Where the scene shows the object, seen through the interface camera.
    auto* owner = MyHOObject();
    auto* sceneCam = owner ? owner->SuitableCamera() : nullptr;
    auto* guiCam = gui ? gui->GetMainCamera() : nullptr;
    auto p = transform()->position();
    if (sceneCam && guiCam) {
        // The scene and the interface have different cameras, so the world position is converted
        // to appear at the same place on screen. If either camera is missing, the scene position
        // is used unchanged.
        p = Extensions::CamToCam_ConvertPosition(p, sceneCam, guiCam, 0);
        p.z = guiCam->transform()->position().z + 0.1f;
    }
    obj->transform()->SetPosition(p);
    // Zero alpha hides the sprite but keeps the object alive, because the rest of the sequence
    // still runs on this component.
    if (sceneSprite) sceneSprite->SetColor({1, 1, 1, 0});
    if (sceneCam) AddResizeMoment(sprite, sceneSprite, sceneCam);
    SetRemovableObject(obj);
    return sprite;
}

// From (0, 0) to (4, 2) the control points are (2, 0) and (4, 1), so the path leaves horizontally
// and arrives vertically.
void HOVisualObject::AddMoveMoment(engine::GameObject* object, float x, float y, float time,
                                   std::function<void()> moveComplete) {
    const auto s = object->transform()->position();
    auto path = engine::TweenPath::Bezier({s, {(s.x + x) / 2, s.y, s.z}, {x, (s.y + y) / 2, s.z}, {x, y, s.z}});
    // The variant may be destroyed during the flight; its own completion is then skipped, but
    // `moveComplete` still runs.
    engine::Ref<HOVisualObject> self(this);
    engine::TweenEngine::move(object, path, time)
        .setEase(engine::EaseType::easeInSine)
        .setOnComplete([self, moveComplete] {
            if (auto* v = self.Get()) v->MoveObjectComplete();
            if (moveComplete) moveComplete();
        });
    RemovableObject = object;
}

void HOVisualObject::AddRotateMoment(engine::ui::UISprite* sprite) {
    auto* obj = sprite->gameObject();
    const float turn = 720.f * static_cast<float>(Randomizer::GetRandOneMinusOne());
    // 720 degrees are two whole turns, so each repeat begins at the angle where the last one ended
    // and the spin shows no jump. It has no end of its own and stops with the copy.
    engine::TweenEngine::rotateZ(obj, obj->transform()->localEulerAngles().z + turn, 2.f)
        .setEase(engine::EaseType::linear)
        .setRepeat(-1);
}

// Scales the pixel size by the ratio of the scene bounds to the units the copy covers now. A copy
// of 100 by 50 pixels covering 2 by 1 units, for bounds of 1 by 0.5, becomes 50 by 25.
void HOVisualObject::AddResizeMoment(engine::ui::UISprite* sprite, engine::AtlasSprite* sceneSprite,
                                     engine::Camera* camera) {
    if (!sceneSprite || !camera) return;
    const auto u = VXHelper::returnSizeInUnitsFromPixelsInDepth(
        camera, engine::Vector2{float(sprite->width()), float(sprite->height())}, 1);
    const auto b = sceneSprite->GetBounds().size();
    // Both values are divisors below; with a zero the copy keeps its size.
    if (u.x == 0 || u.y == 0) return;
    sprite->SetDimensions(static_cast<int>(std::nearbyint(b.x * float(sprite->width()) / u.x)),
                          static_cast<int>(std::nearbyint(b.y * float(sprite->height()) / u.y)));
}

// Negates the current x scale, so a second call on the same sprite would turn it back. Without a
// controller or a modifier nothing changes.
void HOVisualObject::VerifyAndFlipHorizontal(engine::ui::UISprite* sprite) {
    const auto mode =
        UniversalController::IsExists() ? UniversalController::Instance()->HOSceneAndGUIModifier() : nullptr;
    if (!sprite || !mode || !mode->Contains(SceneAndGUIModifier::SceneModifier::HOMirrorGame)) return;
    auto s = sprite->transform()->localScale();
    sprite->transform()->SetLocalScale({-s.x, s.y, s.z});
}

// Ends both the flight and the path without a panel entry. The copy is given up for destruction
// before the end event tells the listeners.
void HOVisualObject::MoveObjectComplete() {
    if (auto* r = RemovableObject.Get()) engine::GameObject::Destroy(r);
    EndAction();
}

void HOVisualObject::EndAction() { VisualObjectEndAction.Raise(this); }

// Removes at most one collider per call: an object with both kinds keeps its mesh collider.
void HOVisualObjectEffect::ClearCollider() {
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
        engine::GameObject::DestroyImmediate(box);
        return;
    }
    if (auto* mesh = gameObject()->GetComponent<engine::MeshCollider>()) engine::GameObject::DestroyImmediate(mesh);
}

void HOVisualObject::Describe(engine::Schema<HOVisualObject>& s) { s.Base<HOVisualObjectEffect>(); }

// ---- the visible-area test of core's helper, which needs the owning object's camera

bool QMHelper::IsObjectEnteredInVisibleArea(HOVisualObject* hovo) {
    // A missing variant, owner or camera counts as not visible.
    auto* owner = hovo ? hovo->MyHOObject() : nullptr;
    auto* cam = owner ? owner->SuitableCamera() : nullptr;
    return cam && IsWorldPointInVisibleArea(cam, hovo->transform()->position());
}
