/*
 * Takes one ship through a flight by way of tween callbacks. StartFly sets Waiting, starts the
 * delayed move and listens for taps; the move's start calls OnStartFly, which sets Flying, and its
 * completion calls EndFly, which goes to Idle and raises OnEndFly. A tap in between sets Hidden,
 * fades the parts and raises OnHide, but leaves the move running, so EndFly still comes. A missing
 * fan or particle system is skipped.
 */
#include "town/airships/Airshiper.h"

#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenPath.h"
#include "scene/InputSink.h"
#include "town/airships/AirshipDecoration.h"

namespace {
engine::AtlasSprite* SpriteOf(engine::Component* c) {
    return c ? c->gameObject()->GetComponent<engine::AtlasSprite>() : nullptr;
}
engine::AtlasSprite* SpriteOf(engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::AtlasSprite>() : nullptr;
}
void SetAirshipAlpha(engine::AtlasSprite* sprite, float alpha) {
    if (!sprite) return;
    auto c = sprite->color();
    sprite->SetColor({c.r, c.g, c.b, alpha});
}
}  // namespace

void Airshiper::OnCreate() {
    SceneBehaviourEx::OnCreate();
    Collider();
}

engine::Collider* Airshiper::Collider() {
    // Only a found collider is kept; while there is none, each call searches again.
    if (auto* c = airshipCollider.Get()) return c;
    auto* s = ship.Get(this);
    auto* c = s ? s->GetComponent<engine::Collider>() : nullptr;
    airshipCollider = engine::Ref<engine::Collider>(c);
    return c;
}

void Airshiper::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    Listen(false);
    // The move runs on the ship object and the delayed call of OnClick on this one, so both need a
    // cancel.
    if (auto* s = ship.Get(this)) engine::TweenEngine::cancel(s);
    engine::TweenEngine::cancel(gameObject());
    OnHide.Clear();
    OnEndFly.Clear();
}

std::vector<engine::Vector3> Airshiper::PathPoints() {
    std::vector<engine::Vector3> points;
    auto* p = path.Get(this);
    if (!p) return points;
    for (const auto& child : p->children()) points.push_back(child->transform()->position());
    return points;
}

void Airshiper::Listen(bool on) {
    auto* s = ship.Get(this);
    auto* sink = s ? s->GetComponent<InputSink>() : nullptr;
    // The old handler goes first in either case, so calling this twice with true still leaves one,
    // and click_ is set only while one is attached.
    if (sink) sink->OnUp.Remove(click_);
    click_ = {};
    if (on && sink) click_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnClick(sender); });
}

bool Airshiper::StartFly() {
    auto* s = ship.Get(this);
    const auto points = PathPoints();
    // One point or none gives no spline; the test comes before any state change, so a false return
    // leaves the ship as it was.
    const auto spline = points.size() >= 2 ? engine::TweenPath::Spline(points) : nullptr;
    if (!s || !spline) {
        engine::Debug::LogError("Airship " + gameObject()->name() + " has no ship or fewer than two path points; " +
                                "it does not fly");
        return false;
    }
    state_ = FlightState::Waiting;
    engine::TweenEngine::move(s, spline, time)
        .setDelay(timeDelay)
        .setOnStart([self = engine::Ref<Airshiper>(this)] {
            if (auto* a = self.Get()) a->OnStartFly();
        })
        .setOnComplete([self = engine::Ref<Airshiper>(this)] {
            if (auto* a = self.Get()) a->EndFly();
        });
    // Taps are heard from the wait on, but OnClick drops them until the state is Flying.
    Listen(true);
    return true;
}

void Airshiper::OnStartFly() {
    auto* particles = shipParticles.Get(this);
    auto* fan = shipFanAnimator.Get(this);
    // Done when the wait ends, not in StartFly, so a ship tapped on its last flight stays unseen
    // through timeDelay. With isStartPath false it keeps the look the last flight left.
    if (isStartPath) {
        if (particles) particles->gameObject()->SetActive(true);
        if (auto* c = Collider()) c->SetEnabled(true);
        SetAirshipAlpha(SpriteOf(fan), 1.f);
        SetAirshipAlpha(SpriteOf(ship.Get(this)), 1.f);
        for (auto& d : airshipDecorations)
            if (auto* decoration = d.Get(this)) decoration->StartFly();
    }
    if (particles) particles->Play();
    if (fan) fan->Resume();
    state_ = FlightState::Flying;
}

void Airshiper::EndFly() {
    Listen(false);
    if (auto* particles = shipParticles.Get(this)) particles->Stop();
    if (auto* fan = shipFanAnimator.Get(this)) fan->Pause();
    state_ = FlightState::Idle;
    // Raised last, because a listener may call StartFly from inside it, as AirshipController does
    // with a single ship; a Listen(false) or a change to Idle after this line would undo the new
    // start.
    OnEndFly.Raise(this);
}

void Airshiper::OnClick(engine::GameObject*) {
    if (state_ != FlightState::Flying || !click_) return;  // one reward per flight; none before the flight
    Listen(false);
    state_ = FlightState::Hidden;
    if (auto* c = Collider()) c->SetEnabled(false);
    for (auto& d : airshipDecorations)
        if (auto* decoration = d.Get(this)) decoration->Hide(hideTime);
    if (auto* fan = SpriteOf(shipFanAnimator.Get(this))) engine::TweenEngine::alphaSprite(fan, 0.f, hideTime);
    if (auto* sprite = SpriteOf(ship.Get(this))) engine::TweenEngine::alphaSprite(sprite, 0.f, hideTime);
    if (auto* particles = shipParticles.Get(this)) {
        particles->Stop();
        engine::Ref<engine::GameObject> target(particles->gameObject());
        // The particle object stays active for hideTime after Stop and is switched off only then;
        // OnStartFly switches it on again.
        engine::TweenEngine::delayedCall(gameObject(), hideTime, [target] {
            if (auto* obj = target.Get()) obj->SetActive(false);
        });
    }
    OnHide.Raise(this);
}

QM_COMPONENT(Airshiper, "Airshiper");

void Airshiper::Describe(engine::Schema<Airshiper>& s) {
    s.Field("ship", &Airshiper::ship)
        .Field("shipParticles", &Airshiper::shipParticles)
        .Field("shipFanAnimator", &Airshiper::shipFanAnimator)
        .Field("path", &Airshiper::path)
        .Field("time", &Airshiper::time)
        .Field("timeDelay", &Airshiper::timeDelay)
        .Field("airshipDecorations", &Airshiper::airshipDecorations)
        .Field("hideTime", &Airshiper::hideTime)
        .Field("isStartPath", &Airshiper::isStartPath);
}
