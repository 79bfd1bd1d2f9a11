/*
 * Plays a single flight as a chain of tweens. Fly places the object and starts the spin and the
 * flapping; Phase1 moves it to the target, and its nested callbacks bring the shine, the exit past
 * an edge, OnEndFly and finally the destruction. Flapping runs beside that chain on a call that
 * renews itself. Each callback holds a Ref and stops if the butterfly is gone.
 */
#include "Butterfly.h"

#include "TileVision.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(Butterfly, "Butterfly");

namespace {
constexpr float OutsideShare = 0.3f;  // of the view, beyond its edge
}  // namespace

float Butterfly::HeightOffset() {
    auto* sprite = butterfly.Get(this);
    return sprite ? sprite->transform()->localPosition().y : 0.f;
}

// Both ends take the object's own z, so the flight to the tile stays at one depth whatever z the
// caller passes.
void Butterfly::Fly(engine::Vector3 start, engine::Vector3 end, TileVision* vision) {
    gameObject()->SetActive(true);
    const float z = transform()->position().z;
    startPos = {start.x, start.y, z};
    endPos = {end.x, end.y, z};
    tileVision = vision;
    // Phase1 adds the same offset back before it moves: with start y 5 and offset 0.4 the object
    // is put at 4.6, then returns to 5.
    transform()->SetPosition(startPos - engine::Vector3{0, HeightOffset(), 0});
    ChangeSprite();
    engine::TweenEngine::rotateZ(gameObject(), -TurnDegrees, TurnSeconds);
    Phase1();
}

// With the default times it arrives after 1 s, leaves at 2 s, raises OnEndFly at 2.5 s, just as
// the spin ends, and is destroyed at 4.5 s. A tile that has gone by then only loses its shine; the
// flight goes on.
void Butterfly::Phase1() {
    transform()->SetPosition(transform()->position() + engine::Vector3{0, HeightOffset(), 0});
    engine::Ref<Butterfly> self = this;
    engine::TweenEngine::move(gameObject(), endPos, phase1Time).setOnComplete([self] {
        auto* b = self.Get();
        if (!b) return;
        if (auto* v = b->tileVision.Get()) v->ShineEffect();
        engine::TweenEngine::delayedCall(b->gameObject(), b->phase2Time, [self] {
            auto* c = self.Get();
            if (!c) return;
            engine::TweenEngine::move(c->gameObject(), GenerateBorderPointWorld(), c->phase3Time).setOnComplete([self] {
                auto* d = self.Get();
                if (!d) return;
                d->OnEndFly.Raise();
                engine::TweenEngine::delayedCall(d->gameObject(), d->phase4Time, [self] {
                    if (auto* e = self.Get()) engine::GameObject::Destroy(e->gameObject());
                });
            });
        });
    });
}

// Shows butterfly00, 01 and 02 in turn, a full cycle every 0.1 s, and schedules itself again
// without an end condition. It must therefore be started once per butterfly: a second start would
// double the flapping rate.
void Butterfly::ChangeSprite() {
    if (auto* sprite = butterfly.Get(this)) {
        sprite->SetSpriteName("butterfly0" + std::to_string(spriteNum));
        spriteNum = (spriteNum + 1) % 3;
    }
    engine::Ref<Butterfly> self = this;
    auto* holder = butterfly.Get(this) ? butterfly.Get(this)->gameObject() : gameObject();
    engine::TweenEngine::delayedCall(holder, FlapSeconds, [self] {
        if (auto* b = self.Get()) b->ChangeSprite();
    });
}

engine::Vector3 Butterfly::GenerateBorderPointWorld() {
    auto* layers = InstancesManager::SceneLayersManager();
    return GenerateBorderPointWorld(layers ? layers->GUICamera() : nullptr);
}

engine::Vector3 Butterfly::GenerateBorderPointWorld(const engine::Camera* camera) {
    Randomizer::InitState();
    const int side = Randomizer::GetRandValue(0, 3);
    const float r = Randomizer::GetRandValue(0.f, 1.f);
    // The view spans 0 to 1 in viewport units, so side 1 with r = 0.25 gives (-0.3, 0.25), left of
    // the screen. Any side other than 0 and 1 means the top.
    const engine::Vector3 viewport = side == 0   ? engine::Vector3{r, -OutsideShare, 1}
                                     : side == 1 ? engine::Vector3{-OutsideShare, r, 1}
                                                 : engine::Vector3{r, 1 + OutsideShare, 1};
    return camera ? camera->ViewportToWorldPoint(viewport) : viewport;
}

void Butterfly::Describe(engine::Schema<Butterfly>& s) {
    s.Field("butterfly", &Butterfly::butterfly)
        .Field("phase1Time", &Butterfly::phase1Time)
        .Field("phase2Time", &Butterfly::phase2Time)
        .Field("phase3Time", &Butterfly::phase3Time)
        .Field("phase4Time", &Butterfly::phase4Time);
}
