/*
 * Start places the cloud at a random point of the content area and picks a first leg; after that
 * Update passes the frame time to Step, which moves the cloud and asks NextDirection for a new leg
 * when the distance runs out. Direction, speed and remaining distance are the state these methods
 * share. The settings are read in OnCreate, so they are there when Start draws the first leg from
 * them.
 */
#include "HOGameWanderingFog.h"

#include <cmath>
#include <numbers>

#include "core/state/CurrentGameState.h"
#include "core/text/LayerHelper.h"
#include "core/text/Randomizer.h"
#include "ho/HOSettingsModel.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Time.h"
#include "scene/CameraZoomer.h"
#include "scene/SceneLayer.h"

QM_COMPONENT(HOGameWanderingFog, "HOGameWanderingFog");

namespace {

// Falls back to a default-made settings object when there is no game state or no model, so the
// result is not null.
std::shared_ptr<HOWanderingFogSettings> FogSettings() {
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    auto settings = state ? state->GetModel<HOWanderingFogSettings>(HOWanderingFogSettings::Path) : nullptr;
    return settings ? settings : std::make_shared<HOWanderingFogSettings>();
}

}  // namespace

void HOGameWanderingFog::OnCreate() {
    SceneBehaviourEx::OnCreate();
    settings = FogSettings();
}

void HOGameWanderingFog::Start() {
    if (!particlesTemplate.empty()) {
        auto tpl =
            engine::Resources::Exists(particlesTemplate) ? engine::Resources::LoadTemplate(particlesTemplate) : nullptr;
        auto* p = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
        if (p) {
            p->transform()->SetLocalPosition({0, 0, positionZ});
            p->transform()->SetLocalScale(Scale);
            particles = p;
        } else {
            engine::Debug::LogError("Wandering fog: no particle template " + particlesTemplate);
        }
    }
    // Done after the particles are instantiated, so the recursion reaches them too.
    if (auto* layer = GetSceneLayer()) LayerHelper::SetLayerRecursive(gameObject(), layer->gameObject()->layer());
    engine::Vector2 area;
    if (auto* zoomer = CameraZoomer::Instance()) area = zoomer->curContentArea;
    // Centred on the local origin: an area of 1000 by 600 gives x from -500 to 500 and y from -300
    // to 300.
    rect = {-area.x / 2, -area.y / 2, area.x, area.y};
    position = {Randomizer::GetRandValue(rect.xMin(), rect.xMax()), Randomizer::GetRandValue(rect.yMin(), rect.yMax()),
                positionZ};
    transform()->SetLocalPosition(position);
    NextDirection(true);
    started_ = true;
}

// Later turns start from `direct`, not from the stored angle, because Step may have mirrored
// `direct` at an edge since. With a delta of 45, a cloud heading along +x leaves somewhere between
// -45 and 45 degrees.
void HOGameWanderingFog::NextDirection(bool first) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float delta = settings ? settings->DeltaAngle() : 45.f;
    if (first)
        angle = Randomizer::GetRandValue(0.f, 2 * pi);
    else
        angle = std::atan2(direct.y, direct.x) + Randomizer::GetRandValue(-delta, delta) * pi / 180.f;
    direct = {std::cos(angle), std::sin(angle), 0};
    speed = settings ? Randomizer::GetRandValue(settings->MinSpeed(), settings->MaxSpeed()) : 50.f;
    distance = settings ? Randomizer::GetRandValue(settings->MinDistance(), settings->MaxDistance()) : 100.f;
}

void HOGameWanderingFog::Update() {
    if (started_) Step(engine::Time::deltaTime());
}

void HOGameWanderingFog::Step(float dt) {
    // The sign is forced inward rather than flipped. A cloud that overshot the edge may still be
    // outside on the next frame, and a plain flip would then send it out again.
    if (position.x <= rect.xMin()) direct.x = std::abs(direct.x);
    if (position.x >= rect.xMax()) direct.x = -std::abs(direct.x);
    if (position.y <= rect.yMin()) direct.y = std::abs(direct.y);
    if (position.y >= rect.yMax()) direct.y = -std::abs(direct.y);
    const float step = speed * dt;
    position = position + direct * step;
    transform()->SetLocalPosition(position);
    // `direct` has unit length, so `step` is the length of path covered, and bounces use up the
    // leg as well.
    distance -= step;
    if (distance <= 0) NextDirection(false);
}

void HOGameWanderingFog::Describe(engine::Schema<HOGameWanderingFog>& s) {
    s.Field("particlesTemplate", &HOGameWanderingFog::particlesTemplate)
        .Field("Scale", &HOGameWanderingFog::Scale)
        .Field("positionZ", &HOGameWanderingFog::positionZ);
}
