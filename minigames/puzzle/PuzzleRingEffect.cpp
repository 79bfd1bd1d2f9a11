/*
 * Marks up to two pieces with timed effects. A routine starts the trails, waits, starts the edge
 * particles, waits again and then reports completion. Each effect is instantiated from a template
 * and gets its own delayed destruction, so it can outlast the routine. Trails fly in the interface
 * camera's world and need their target converted, while edge particles are children of the piece
 * and need no conversion.
 */
#include "PuzzleRingEffect.h"

#include "PuzzleElement.h"
#include "core/text/Extensions.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(MiniGames::Puzzle::PuzzleRingEffect, "PuzzleRingEffect");

namespace MiniGames::Puzzle {

using engine::TweenEngine;
using engine::Vector3;

void PuzzleRingEffect::StartEffect(PuzzleElement* piece1, PuzzleElement* piece2, std::function<void()> onCompleted) {
    StartRoutine(
        EffectRoutine(engine::Ref<PuzzleElement>(piece1), engine::Ref<PuzzleElement>(piece2), std::move(onCompleted)));
}

engine::Routine PuzzleRingEffect::EffectRoutine(engine::Ref<PuzzleElement> piece1, engine::Ref<PuzzleElement> piece2,
                                                std::function<void()> onCompleted) {
    auto* start = HintButton();
    // A null piece is skipped without shortening the waits, so one marked piece takes as long as
    // two.
    for (auto* piece : {piece1.Get(), piece2.Get()})
        if (piece) StartTrail(start, piece);
    co_await engine::WaitSeconds{EdgeParticlesDelay};
    // The Refs are read again because a piece may have been destroyed during the wait.
    for (auto* piece : {piece1.Get(), piece2.Get()})
        if (piece) StartEdgeParticles(piece);
    co_await engine::WaitSeconds{AfterEdgeParticles};
    // Reached at 1 s: the trails landed at 0.5 s, and the particles, started at 0.25 s, stay until
    // 3.25 s.
    if (onCompleted) onCompleted();
}

Vector3 PuzzleRingEffect::SceneToUIPosition(Vector3 position) {
    auto* layers = SceneLayersManager::Existing();
    auto* scene = layers ? layers->GetSceneLayer() : nullptr;
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* sceneCamera = scene ? scene->GetMainCamera() : nullptr;
    auto* guiCamera = gui ? gui->GetMainCamera() : nullptr;
    if (!sceneCamera || !guiCamera) return position;
    // The screen point links the two worlds. StartTrail uses only x and y of the result.
    return guiCamera->ScreenToWorldPoint(sceneCamera->WorldToScreenPoint(position));
}

std::shared_ptr<const engine::Template> PuzzleRingEffect::Load(const std::string& path, const char* what,
                                                               bool& logged) {
    if (!path.empty() && engine::Resources::Exists(path))
        if (auto tpl = engine::Resources::LoadTemplate(path)) return tpl;
    // The flag belongs to the caller's template kind, so a missing particle template is logged
    // once although each piece asks for it four times.
    if (!logged)
        engine::Debug::LogError(std::string("Puzzle ring: no ") + what + " template \"" + path +
                                "\"; the ring marks without it");
    logged = true;
    return nullptr;
}

void PuzzleRingEffect::StartTrail(engine::GameObject* startObject, PuzzleElement* piece) {
    auto tpl = Load(TrailTemplate, "trail", trailMissingLogged_);
    if (!tpl) return;
    // Without a tool button the trail starts from this component's own transform.
    auto* trail = engine::Resources::Instantiate(*tpl, startObject ? startObject->transform() : transform());
    if (!trail) return;
    trail->transform()->SetLocalPosition({});
    auto* renderer = trail->GetComponent<engine::TrailRenderer>();
    auto material = renderer ? renderer->material() : nullptr;  // the trail's own, dropped with it
    Vector3 to = SceneToUIPosition(piece->transform()->position());
    // Keeping the trail's own depth makes it fly within the plane it started in.
    to.z = trail->transform()->position().z;
    TweenEngine::move(trail, to, TrailFlyTime);
    engine::Ref<engine::TrailRenderer> ref(renderer);
    if (renderer) {
        // The width grows from 0.1 to 0.6 between 0.5 s and 2 s, starting as the flight ends.
        TweenEngine::value(trail, 0.1f, 0.6f, 1.5f)
            .setDelay(0.5f)
            .setEase(engine::EaseType::easeInOutQuad)
            .setOnUpdate([ref](float v) {
                if (auto* r = ref.Get()) r->widthMultiplier = v;
            });
        // The alpha fades from 1 to 0 between 0.25 s and 1.25 s, so the fade begins halfway
        // through the flight.
        TweenEngine::value(trail, 1.f, 0.f, 1.f)
            .setDelay(0.25f)
            .setEase(engine::EaseType::easeInOutQuad)
            .setOnUpdate([material](float v) {
                material->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, v});
            });
    }
    TweenEngine::delayedCall(trail, TrailLifeTime, [trail = engine::Ref<engine::GameObject>(trail)] {
        if (auto* t = trail.Get()) engine::GameObject::Destroy(t);
    });
}

void PuzzleRingEffect::StartEdgeParticles(PuzzleElement* piece) {
    const engine::Vector2 size = piece->TileSize();
    // Offsets are in the piece's local space. A 2 x 1 piece gets effects at y = 0.5 and -0.5
    // unturned, and at x = 1 and -1 turned by 90 degrees.
    CreateEdgeParticles(piece, 0, size.y / 2, 0);
    CreateEdgeParticles(piece, 0, -size.y / 2, 0);
    CreateEdgeParticles(piece, size.x / 2, 0, 90);
    CreateEdgeParticles(piece, -size.x / 2, 0, 90);
}

void PuzzleRingEffect::CreateEdgeParticles(PuzzleElement* piece, float x, float y, float rotation) {
    auto tpl = Load(EdgeParticlesTemplate, "edge particle", particlesMissingLogged_);
    if (!tpl) return;
    auto* effect = engine::Resources::Instantiate(*tpl, piece->transform());
    if (!effect) return;
    // Position, turn and scale are relative to the piece, so the effect follows it if it moves.
    effect->transform()->SetLocalPosition({x, y, -20});
    effect->transform()->SetLocalEulerAngles({0, 0, rotation});
    // The piece's width sets the length on all four edges.
    effect->transform()->SetLocalScale({piece->TileSize().x * 384 * 0.00486f, 384, 384});
    Extensions::SetSceneLayerRecursively(effect);
    TweenEngine::delayedCall(effect, EdgeParticlesLifeTime, [effect = engine::Ref<engine::GameObject>(effect)] {
        if (auto* e = effect.Get()) engine::GameObject::Destroy(e);
    });
}

}  // namespace MiniGames::Puzzle

// Init can replace the described hintButton at run time.
void MiniGames::Puzzle::PuzzleRingEffect::Describe(engine::Schema<PuzzleRingEffect>& s) {
    s.Field("TrailTemplate", &PuzzleRingEffect::TrailTemplate)
        .Field("EdgeParticlesTemplate", &PuzzleRingEffect::EdgeParticlesTemplate)
        .Field("hintButton", &PuzzleRingEffect::hintButton);
}
