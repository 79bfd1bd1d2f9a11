/*
 * Draws one tile and plays its selection, wrong-click, hint, shine and removal animations. Init
 * ties the view to its tile and to the input sink; touches go to the tile, which decides what they
 * mean. A removal raises a running count, lifts both views, flies them along a curve to their
 * midpoint and then squeezes or fades them, while the bomb skips the flight. Each way ends in
 * MatchAnimEnd, which hides the view and raises OnMatchEnd once no removal is running. Delayed
 * steps hold the view by Ref and do nothing once it is gone.
 */
#include "TileVision.h"

#include <cmath>
#include <set>

#include "MahjongGame.h"
#include "MahjongMainPanel.h"
#include "Tile.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/widgets/Tweeners.h"
#include "ho/HOSounds.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputSink.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(TileVision, "TileVision");

namespace {
constexpr float HintLegSeconds = 0.5f;
constexpr float WrongClickLegSeconds = 0.25f;
// An even count brings a ping-pong back to its first value: a hint ends at alpha 1 and a
// wrong-click blink at white.
constexpr int BlinkLegs = 4;
constexpr float SelectionDepth = 0.0995f;  // in front of the face
}  // namespace

// ---- set-up and picture

void TileVision::Init(Tile& tile) {
    // The tile must already be owned by a shared_ptr, or shared_from_this throws. A second Init
    // moves the view to the new tile but does not add the touch handlers again.
    tile_ = tile.shared_from_this();
    tile.SetVision(this);
    if (auto* sink = Sink(); sink && !subscribed_) {
        sink->OnUp.Add(this, &TileVision::OnUp);
        sink->OnDown.Add(this, &TileVision::OnDown);
        subscribed_ = true;
    }
    Place(LocalPositionOf(tile), false);
}

// Tile units are half bodies: x 3, y 2 on layer 1 gives 1.5 widths and 1 height, plus one Snap,
// the shift each layer adds. The drawing order and the layer together set the depth.
engine::Vector3 TileVision::LocalPositionOf(const Tile& tile) {
    const float layer = static_cast<float>(tile.layer);
    return engine::Vector3{tile.x * BodyWidth / 2, tile.y * BodyHeight / 2,
                           tile.orderInLayer * DeltaOrderHeight + layer * LayerHeight} +
           Snap * layer;
}

// Whole units keep the faces sharp; Revive rounds where the first placing floors.
void TileVision::Place(engine::Vector3 local, bool roundHalfToEven) {
    // The local position is set first because the snapping works on the world position that
    // results from it.
    transform()->SetLocalPosition(local);
    engine::Vector3 world = transform()->position();
    if (roundHalfToEven) {
        world = Extensions::Round(world);
    } else {
        world.x = std::floor(world.x);
        world.y = std::floor(world.y);
    }
    transform()->SetPosition(world);
    if (auto* front = FrontSprite.Get(this)) front->MakePixelPerfect();
}

// At least two digits: 7 gives "07", 12 gives "12", and -1 gives "00".
std::string TileVision::SpriteNameOf(int id) {
    if (id < 0) return "00";
    const std::string digits = std::to_string(id);
    return digits.size() < 2 ? "0" + digits : digits;
}

bool TileVision::ApplySprite() {
    auto* front = FrontSprite.Get(this);
    const int id = tile_ ? tile_->id : -1;
    if (front) front->SetSprite(front->Collection(), SpriteNameOf(id));
    if (id == -1) return false;
    if (front) front->flipX = front->flipY = false;
    return true;
}

// ---- selection and wrong click

void TileVision::OnUp(engine::GameObject*) {
    if (tile_) tile_->OnUp();
}

void TileVision::OnDown(engine::GameObject*) {
    if (tile_) tile_->OnDown();
}

// Takes a frame from the pool unless the view already has one, so WrongClick on a selected tile
// tints the frame that is there. Without a template the view simply stays unframed.
void TileVision::Selection() {
    if (selection_) return;
    auto* body = BodySprite.Get(this);
    auto* made = TileSelection::Take(SelectionTemplate);
    if (!made) return;
    made->transform()->SetParent(body ? body->transform() : transform(), false);
    made->transform()->SetLocalScale({1, 1, 1});
    auto* front = FrontSprite.Get(this);
    made->transform()->SetLocalPosition({0, 0, (front ? front->transform()->localPosition().z : 0) + SelectionDepth});
    selection_ = made;
}

void TileVision::GiveBackSelection() {
    if (auto* s = selection_.Get()) s->Push();
    selection_.Reset();
}

void TileVision::Deselect() { GiveBackSelection(); }

void TileVision::WrongClick() {
    Selection();
    if (auto* s = selection_.Get(); s && s->Sprite()) s->Sprite()->SetColor(blinkColor);
    SubscribeWrongClick(true);
}

// Release, leaving the tile and release outside all end a wrong click, so the tint cannot outlast
// the touch. The first of them to arrive removes all three handlers.
void TileVision::SubscribeWrongClick(bool on) {
    auto* sink = Sink();
    if (!sink) return;
    for (auto* e : {&sink->OnUp, &sink->OnExit, &sink->OnUpOutside}) {
        if (on)
            e->Add(this, &TileVision::OnStopWrongClickCallback);
        else
            e->Remove(this, &TileVision::OnStopWrongClickCallback);
    }
}

void TileVision::OnStopWrongClickCallback(engine::GameObject*) {
    SubscribeWrongClick(false);
    OnStopWrongClick.Raise();
    // The frame goes back to the pool, so it must be white again first; otherwise the next tile to
    // take it would show the tint.
    if (auto* s = selection_.Get(); s && s->Sprite()) s->Sprite()->SetColor(engine::Color{1, 1, 1, 1});
    GiveBackSelection();
}

// One view at a time blinks, and its tween id is shared by all views. Starting again on the same
// tile first stops the old blink and gives its frame back, then takes a frame and starts from
// white.
void TileVision::StartWrongClickAnimation() {
    if (auto* running = wrongClickAnimatedVision.Get()) running->StopWrongClickAnimation();
    wrongClickAnimatedVision = this;
    Selection();
    auto* s = selection_.Get();
    auto* sprite = s ? s->Sprite() : nullptr;
    if (!sprite) return;
    engine::Ref<engine::AtlasSprite> target = sprite;
    wrongClickAnimationTween =
        engine::TweenEngine::value(gameObject(), engine::Color{1, 1, 1, 1}, blinkColor, WrongClickLegSeconds)
            .setOnUpdate([target](engine::Color c) {
                if (auto* t = target.Get()) t->SetColor(c);
            })
            .setLoopPingPong(BlinkLegs)
            .setOnComplete([] {
                wrongClickAnimatedVision.Reset();
                wrongClickAnimationTween = -1;
            })
            .uniqueId();
}

void TileVision::StopWrongClickAnimation() {
    if (auto* s = selection_.Get(); s && s->Sprite()) s->Sprite()->SetColor(engine::Color{1, 1, 1, 1});
    GiveBackSelection();
    if (wrongClickAnimatedVision) {
        engine::TweenEngine::cancel(wrongClickAnimationTween);
        wrongClickAnimationTween = -1;
        wrongClickAnimatedVision.Reset();
    }
}

// ---- hints

std::vector<engine::AtlasSprite*> TileVision::Sprites() const {
    return gameObject()->GetComponentsInChildren<engine::AtlasSprite>(true);
}

namespace {
// Only a tween marked `last` clears the shared flag on completion. For a pair these are the second
// view's tweens, which start after the first view's and run equally long, so the flag drops at the
// end of the whole hint.
int AlphaBlink(engine::AtlasSprite* sprite, bool last, bool single) {
    auto tween = Tweeners::TweenSpriteAlpha(sprite, 1.f, 0.f, HintLegSeconds).setLoopPingPong(BlinkLegs);
    if (last) {
        tween.setOnComplete([single] {
            if (single)
                TileVision::isSingleAnimation = false;
            else
                TileVision::isMultipleAnimation = false;
        });
    }
    return tween.uniqueId();
}
}  // namespace

void TileVision::StartSingleHintAnimation() {
    isSingleAnimation = true;
    hintAnimationVision1 = this;
    const auto sprites = Sprites();
    showHintAnimationTweens.clear();
    for (std::size_t i = 0; i < sprites.size(); ++i)
        showHintAnimationTweens.push_back(AlphaBlink(sprites[i], true, true));
}

void TileVision::StartMultipleHintAnimation(TileVision* vision2) {
    isMultipleAnimation = true;
    hintAnimationVision1 = this;
    hintAnimationVision2 = vision2;
    showHintAnimationTweens.clear();
    for (auto* sprite : Sprites()) showHintAnimationTweens.push_back(AlphaBlink(sprite, false, false));
    if (vision2)
        for (auto* sprite : vision2->Sprites()) showHintAnimationTweens.push_back(AlphaBlink(sprite, true, false));
}

void TileVision::CheckAndStopHintAnimations() {
    if (isSingleAnimation) {
        if (auto* v = hintAnimationVision1.Get()) v->StopHintAnimation();
        isSingleAnimation = false;
    }
    if (isMultipleAnimation) {
        if (auto* v = hintAnimationVision1.Get()) v->StopHintAnimation();
        if (auto* v = hintAnimationVision2.Get()) v->StopHintAnimation();
        isMultipleAnimation = false;
    }
}

// The first view of a pair cancels the tweens of both; the second only gets its alpha back.
void TileVision::StopHintAnimation() {
    // Cancel before restoring the alpha, or a running tween would overwrite it on its next update.
    for (int id : showHintAnimationTweens) engine::TweenEngine::cancel(id);
    showHintAnimationTweens.clear();
    for (auto* sprite : Sprites()) {
        auto c = sprite->color();
        c.a = 1;
        sprite->SetColor(c);
    }
}

// ---- removal

namespace {

constexpr float Sixtieth = 1.f / 60;
constexpr float PunchShare = 0.25f;  // of a tile width, outward
constexpr float ShinePhase1 = 0.5f, ShinePhase2 = 0.1f, ShinePhase3 = 0.5f;

void Boost(bool take) {
    auto* battery = InstancesManager::BatteryManager();
    if (!battery) return;
    if (take)
        battery->AcquireResources();
    else
        battery->ReleaseResources();
}

void LogOnce(const std::string& key, const std::string& text) {
    static std::set<std::string> logged;
    if (logged.insert(key).second) engine::Debug::LogError("Mahjong: " + text);
}

}  // namespace

// Gives back one boost for each removal still counted. A view deleted in mid-flight never reaches
// MatchAnimEnd, so its boost can still be returned here. The OnMatchEnd handlers are dropped
// without being called.
void TileVision::ResetMatchAnimations() {
    for (; curMatchAnimNum > 0; --curMatchAnimNum) Boost(false);
    curMatchAnimNum = 0;
    OnMatchEnd.Clear();
}

// The call belongs to the view's object, so the cancel in Delete drops it. The step is a plain
// function pointer: it can capture nothing and gets the view as its argument.
void TileVision::After(float seconds, void (*step)(TileVision*)) {
    engine::Ref<TileVision> self = this;
    engine::TweenEngine::delayedCall(gameObject(), seconds, [self, step] {
        if (auto* v = self.Get()) step(v);
    });
}

void TileVision::ShowMatchAnimation(TileVision* vision1, TileVision* vision2) { StartPairRemoval(vision1, vision2, 0); }

void TileVision::ShowMatchAnimation2(TileVision* vision1, TileVision* vision2) {
    StartPairRemoval(vision1, vision2, 1);
}

// Both views are checked before the boost and the count go up, so a null view leaves them
// balanced. The midpoint is in local coordinates and needs views with the same parent: x 100 and x
// 300 meet at 200. Without tile data vision1 counts as the left one. The left view later carries
// the count, so each pair is counted once.
void TileVision::StartPairRemoval(TileVision* vision1, TileVision* vision2, int kind) {
    if (!vision1 || !vision2) return;
    Boost(true);
    ++curMatchAnimNum;
    const auto p1 = vision1->transform()->localPosition();
    const auto p2 = vision2->transform()->localPosition();
    const engine::Vector2 center{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const Tile* t1 = vision1->GetTile();
    const Tile* t2 = vision2->GetTile();
    // The greater layout x is the right tile; on equal x the greater y.
    const bool firstIsRight = t1 && t2 && (t1->x > t2->x || (t1->x == t2->x && t1->y > t2->y));
    TileVision* left = firstIsRight ? vision2 : vision1;
    TileVision* right = firstIsRight ? vision1 : vision2;
    left->StartRemoval(center, true, kind);
    right->StartRemoval(center, false, kind);
}

// The collider stays off until MatchAnimEnd. The left view gets a depth one unit greater than the
// right one, so the two never share a depth when they meet.
void TileVision::StartRemoval(engine::Vector2 center, bool left, int kind) {
    isLeftInAnim = left;
    if (auto* c = GetCollider()) c->SetEnabled(false);
    auto p = transform()->localPosition();
    p.z = matchHeight + (left ? 1.f : 0.f);
    transform()->SetLocalPosition(p);
    engine::Ref<TileVision> self = this;
    engine::TweenEngine::moveLocal(gameObject(), p + engine::Vector3{Snap.x, Snap.y, 0}, timeUp)
        .setEase(engine::EaseType::easeOutBack)
        .setOnComplete([self, center, left, kind] {
            auto* v = self.Get();
            if (!v) return;
            v->ShowTrail();
            const auto path = GenerateLTBezierPath(v->transform()->localPosition(), center, left);
            // Without a path the removal still has to end, or the count and the boost would stay
            // up.
            if (!path) return v->MatchAnimEnd();
            engine::TweenEngine::moveLocal(v->gameObject(), path, timeFly)
                .setEase(engine::EaseType::easeInCubic)
                .setOnComplete([self, center, left, kind] {
                    if (auto* w = self.Get()) {
                        if (kind == 1)
                            w->MatchAnimationEnd2(center, left);
                        else
                            w->MatchAnimationEnd(center, left);
                    }
                });
        });
}

// Builds three joined curves of four points each. The tile slides outward along its row, swings
// round to 1.4 widths from the centre on its own side, then runs straight in to half a width. The
// left tile thus stops at -0.5 and the right at +0.5 widths, one width apart and edge to edge.
// Every point keeps the tile's own z, so the depths set in StartRemoval last through the flight.
std::shared_ptr<const engine::TweenPath> TileVision::GenerateLTBezierPath(engine::Vector3 p, engine::Vector2 c,
                                                                          bool left) {
    const float s = left ? -1.f : 1.f;
    const float out = BodyWidth * flyKoef;  // 54.9
    auto at = [&](float x, float y) { return engine::Vector3{x, y, p.z}; };
    const auto slid = at(p.x + out * s, p.y);
    const auto swingEnd = at(c.x + 1.4f * BodyWidth * s, c.y);
    const auto landing = at(c.x + 0.5f * BodyWidth * s, c.y);
    return engine::TweenPath::Bezier({at(p.x, p.y), slid, at(p.x, p.y), slid,          //
                                      slid, at(p.x + (out + 5 * BodyWidth) * s, p.y),  //
                                      at(c.x + 2.4f * BodyWidth * s, c.y), swingEnd,   //
                                      swingEnd, landing, swingEnd, landing});
}

void TileVision::ShowTrail() {
    HideTrail();
    auto* trail = TileEffect::Take(TileTrailTemplate);
    if (!trail) return;
    trail->transform()->SetParent(transform(), false);
    trail->transform()->SetLocalScale({1, 1, 1});
    // The trail starts on the side away from the tile's outward slide, right of the left tile and
    // left of the right one, and then closes up to the middle.
    trail->transform()->SetLocalPosition({isLeftInAnim ? 28.f : -37.f, 5, 1});
    // A pooled trail starts afresh where this tile is, not from where its last tile went.
    for (auto* strip : trail->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) strip->Clear();
    engine::TweenEngine::moveLocal(trail->gameObject(), engine::Vector3{0, 5, 1}, 0.35f);
    tileTrail = trail;
}

void TileVision::HideTrail() { HideEffect(tileTrail); }

void TileVision::ShowEffect(const std::string& path, engine::Ref<TileEffect>& into) {
    HideEffect(into);
    auto* effect = TileEffect::Take(path);
    if (!effect) return;
    // The effect hangs on the tile's parent, so it stays at the meeting point while the tile moves
    // on, is squeezed and is hidden.
    effect->transform()->SetParent(transform()->parent(), false);
    const auto w = transform()->position();
    effect->transform()->SetPosition({w.x, w.y, -10});
    effect->transform()->SetLocalScale({1, 1, 1});
    into = effect;
}

void TileVision::HideEffect(engine::Ref<TileEffect>& effect) {
    if (auto* e = effect.Get()) {
        // A tween left running would go on moving the piece after the pool has handed it to
        // another tile.
        engine::TweenEngine::cancel(e->gameObject());
        e->Push();
    }
    effect.Reset();
}

// Ends the squeezing removal: a short push outward and back, then the two tiles close into each
// other. The left view plays the sound and shows the one effect for both. It ends at 100/60, about
// 1.67 s, just after the right view at 1.65 s, so the right one is already hidden when OnMatchEnd
// can be raised.
void TileVision::MatchAnimationEnd(engine::Vector2, bool left) {
    const float s = left ? -1.f : 1.f;
    if (left) {
        HOSounds::Play("mahjong_match");
        After(10 * Sixtieth, [](TileVision* v) { v->ShowEffect(v->TileEffectTemplate, v->tileEffect); });
        After(50 * Sixtieth, [](TileVision* v) { v->HideTrail(); });
        After(95 * Sixtieth, [](TileVision* v) { HideEffect(v->tileEffect); });
        After(100 * Sixtieth, [](TileVision* v) { v->MatchAnimEnd(); });
    } else {
        After(50 * Sixtieth, [](TileVision* v) { v->HideTrail(); });
        After(1.65f, [](TileVision* v) { v->MatchAnimEnd(); });
    }
    engine::Ref<TileVision> self = this;
    const auto start = transform()->localPosition();
    engine::TweenEngine::moveLocal(gameObject(), start + engine::Vector3{PunchShare * BodyWidth * s, 0, 0}, timePunch)
        .setLoopPingPong(2)
        .setEase(engine::EaseType::easeOutQuad)
        .setOnComplete([self, start, left] {
            auto* v = self.Get();
            if (!v) return;
            v->transform()->SetLocalPosition(start);
            engine::TweenEngine::value(v->gameObject(), left ? 1.f : 0.f, left ? 0.f : 1.f, timeSqueeze)
                .setEase(engine::EaseType::easeInCubic)
                .setOnUpdate([self, left](float x) {
                    if (auto* w = self.Get()) left ? w->SqueezeRight(x) : w->SqueezeLeft(x);
                });
            // Each tile moves across the centre while the side facing its partner is clipped away.
            // The left tile, half squeezed, has moved half a width and shows about half of itself,
            // so its cut edge stays near the centre line.
            const float dx = left ? BodyWidth : -BodyWidth - 5;
            engine::TweenEngine::moveLocal(v->gameObject(), start + engine::Vector3{dx, 0, 0}, timeSqueeze)
                .setEase(engine::EaseType::easeInCubic)
                .setOnComplete([self] {
                    if (auto* w = self.Get()) w->FullSqueeze();
                });
        });
}

// Ends the fading removal: each view shows its own effect, fades out and sinks by two Snaps, and
// only the left one plays the sound.
void TileVision::MatchAnimationEnd2(engine::Vector2, bool left) {
    After(10 * Sixtieth, [](TileVision* v) { v->ShowEffect(v->TileEffect2Template, v->tileEffect2); });
    After(50 * Sixtieth, [](TileVision* v) { v->HideTrail(); });
    After(95 * Sixtieth, [](TileVision* v) { HideEffect(v->tileEffect2); });
    After(100 * Sixtieth, [](TileVision* v) { v->MatchAnimEnd(); });
    if (left) HOSounds::Play("mahjong_match");
    engine::Ref<TileVision> self = this;
    engine::TweenEngine::value(gameObject(), 1.f, 0.f, timeDissapear).setOnUpdate([self](float a) {
        if (auto* v = self.Get()) v->Dissapear(a);
    });
    engine::TweenEngine::moveLocal(gameObject(), transform()->localPosition() - Snap * 2.f, timeDissapear);
}

namespace {
void Clip(engine::AtlasClippedSprite* sprite, float x, float width) {
    if (!sprite) return;
    sprite->clipRect.x = x;
    sprite->clipRect.width = width;
}
}  // namespace

// Cuts from the right edge: v 1 leaves 0.85 of body and shadow, v 0 leaves 0.08, while the face
// goes from whole to nothing. A mirrored face has its sides swapped, so it is cut from the left by
// 1 - v: v 0.25 starts its clip at 0.75.
void TileVision::SqueezeRight(float v) {
    for (auto* ref : {&BodySprite, &ShadowSprite}) Clip(ref->Get(this), 0, 0.08f + 0.77f * v);
    auto* front = FrontSprite.Get(this);
    if (front && front->flipX)
        SqueezeFrontLeft(1 - v);
    else
        SqueezeFrontRight(v);
}

// Cuts from the left edge by moving the clip start from 0.08 at v 0 to 0.78 at v 1 and leaving the
// width alone.
void TileVision::SqueezeLeft(float v) {
    for (auto* ref : {&BodySprite, &ShadowSprite})
        if (auto* sprite = ref->Get(this)) Clip(sprite, 0.08f + 0.7f * v, sprite->clipRect.width);
    auto* front = FrontSprite.Get(this);
    if (front && front->flipX)
        SqueezeFrontRight(1 - v);
    else
        SqueezeFrontLeft(v);
}

void TileVision::SqueezeFrontRight(float v) { Clip(FrontSprite.Get(this), 0, v); }

void TileVision::SqueezeFrontLeft(float v) {
    if (auto* front = FrontSprite.Get(this)) Clip(front, v, front->clipRect.width);
}

// Removes the thin strip of body and shadow that the squeeze leaves. The clip stays at zero until
// ReviveTest opens it again.
void TileVision::FullSqueeze() {
    for (auto* ref : {&BodySprite, &FrontSprite, &ShadowSprite}) Clip(ref->Get(this), 0, 0);
}

void TileVision::Dissapear(float alpha) {
    for (auto* ref : {&BodySprite, &FrontSprite, &ShadowSprite}) {
        if (auto* sprite = ref->Get(this)) {
            auto c = sprite->color();
            c.a = alpha;
            sprite->SetColor(c);
        }
    }
}

// Removes the tiles within this call, with no flight. OnMatchEnd can therefore be raised before it
// returns, so a handler has to be added beforehand. A null vision2 is allowed and removes a single
// tile.
void TileVision::ShowBombMatchAnimation(TileVision* vision1, TileVision* vision2) {
    if (!vision1) return;
    Boost(true);
    ++curMatchAnimNum;
    HOSounds::Play("booster_bomb_mahjong");
    // The flag marks the view that settles the count, and it must be the last to end: vision2 for
    // a pair, vision1 when it is alone. Both tiles are then hidden before OnMatchEnd.
    vision1->isLeftInAnim = vision2 == nullptr;
    if (vision2) vision2->isLeftInAnim = true;

    auto* layers = InstancesManager::SceneLayersManager();
    const engine::Camera* sceneCamera = layers ? layers->SceneCamera() : nullptr;
    const engine::Camera* guiCamera = layers ? layers->GUICamera() : nullptr;
    auto game = std::dynamic_pointer_cast<MahjongGame>(UniversalController::Instance()->Game);
    MahjongMainPanel* panel = game ? game->Panel() : nullptr;
    const std::string path = panel ? panel->bombParticlesTemplate : std::string();
    const auto tpl = !path.empty() && engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    if (!tpl) LogOnce("particles:" + path, "no bomb particles template \"" + path + "\"; the tiles go without them");

    // Ending the second view may raise OnMatchEnd, whose handlers may start the next removal: keep both.
    engine::Ref<TileVision> second = vision2;
    for (TileVision* v : {vision1, vision2}) {
        if (!v) continue;
        if (v == vision2 && !second) break;
        if (auto* c = v->GetCollider()) c->SetEnabled(false);
        if (tpl && panel) {
            // The particles hang under the panel, so the tile's place is converted from the scene
            // camera to the GUI camera.
            const auto at = Extensions::CamToCam_ConvertPosition(v->transform()->position(), sceneCamera, guiCamera, 1);
            if (auto* particles = engine::Resources::Instantiate(*tpl, panel->transform())) {
                particles->transform()->SetPosition({at.x, at.y, panel->transform()->position().z + 1});
                auto local = particles->transform()->localPosition();
                local.z = 0;
                particles->transform()->SetLocalPosition(local);
                particles->transform()->SetLocalScale({1, 1, 1});
                engine::TweenEngine::delayedCall(particles, 1.f, [p = engine::Ref<engine::GameObject>(particles)] {
                    if (auto* o = p.Get()) engine::GameObject::Destroy(o);
                });
            }
        }
        v->MatchAnimEnd();
    }
}

// The right view is only hidden; the left one also settles the removal. With two removals running,
// the first to end takes the count from 2 to 1 and stays silent, and the second raises OnMatchEnd.
// The collider is turned on again because ReviveTest does not do it. The event comes last, since a
// handler may start the next removal.
void TileVision::MatchAnimEnd() {
    if (isLeftInAnim) --curMatchAnimNum;
    if (auto* c = GetCollider()) c->SetEnabled(true);
    Hide();
    if (!isLeftInAnim) return;
    isLeftInAnim = true;
    Boost(false);
    if (IsMatchAnim()) return;
    curMatchAnimNum = 0;
    OnMatchEnd.Raise();
}

// Two copies of the shine turn against each other, by 66 and -66 degrees in 1.1 s: they grow for
// 0.5 s, hold for 0.1 s, shrink for 0.5 s and are destroyed. The tile itself rises for 0.5 s,
// waits 0.6 s and settles in 0.25 s, so it is back in place at 1.35 s, after the shine has gone.
void TileVision::ShineEffect() {
    const auto tpl = !shineEffect.empty() && engine::Resources::Exists(shineEffect)
                         ? engine::Resources::LoadTemplate(shineEffect)
                         : nullptr;
    if (!tpl) LogOnce("shine:" + shineEffect, "no shine template \"" + shineEffect + "\"; the tile only lifts");
    constexpr float T = ShinePhase1 + ShinePhase2 + ShinePhase3;
    for (int i = 0; tpl && i < 2; ++i) {
        auto* copy = engine::Resources::Instantiate(*tpl, transform());
        if (!copy) continue;
        copy->transform()->SetLocalPosition({0, 0, i == 0 ? 1.f : 0.99f});
        copy->transform()->SetLocalScale({1, 1, 1});
        auto* sprite = copy->GetComponentInChildren<engine::AtlasSprite>(true);
        if (sprite) sprite->SetScale({0, 0, 0});
        engine::TweenEngine::rotateZ(copy, (i == 0 ? 1.f : -1.f) * T * 60, T);
        if (sprite) {
            Tweeners::TweenSpriteScale(sprite, {1, 1, 1}, ShinePhase1);
            engine::Ref<engine::AtlasSprite> s = sprite;
            engine::TweenEngine::delayedCall(copy, ShinePhase1 + ShinePhase2, [s] {
                if (auto* sp = s.Get()) Tweeners::TweenSpriteScale(sp, {0, 0, 0}, ShinePhase3);
            });
        }
        engine::TweenEngine::delayedCall(copy, T, [c = engine::Ref<engine::GameObject>(copy)] {
            if (auto* o = c.Get()) engine::GameObject::Destroy(o);
        });
    }
    auto p = transform()->localPosition();
    const float z = p.z;
    p.z = matchHeight;
    transform()->SetLocalPosition(p);
    engine::Ref<TileVision> self = this;
    engine::TweenEngine::moveLocal(gameObject(), p + engine::Vector3{Snap.x, Snap.y, 0}, ShinePhase1)
        .setEase(engine::EaseType::easeOutBack)
        .setOnComplete([self, p, z] {
            auto* v = self.Get();
            if (!v) return;
            engine::TweenEngine::delayedCall(v->gameObject(), ShinePhase1 + ShinePhase2, [self, p, z] {
                auto* w = self.Get();
                if (!w) return;
                engine::TweenEngine::moveLocal(w->gameObject(), engine::Vector3{p.x, p.y, z}, ShinePhase3 / 2)
                    .setOnComplete([self, z] {
                        if (auto* x = self.Get()) {
                            auto q = x->transform()->localPosition();
                            q.z = z;
                            x->transform()->SetLocalPosition(q);
                        }
                    });
            });
        });
}

// ---- looks and life

void TileVision::SetGrey() {
    if (auto* s = GreySprite.Get(this)) s->SetColor(GreyColor);
}

void TileVision::UnSetGrey() {
    if (auto* s = GreySprite.Get(this)) s->SetColor(engine::Color{1, 1, 1, 1});
}

// The frame and the trail are children of this view and would be destroyed with it, so the pooled
// pieces go back before Destroy.
void TileVision::Delete() {
    if (auto* sink = Sink(); sink && subscribed_) {
        sink->OnUp.Remove(this, &TileVision::OnUp);
        sink->OnDown.Remove(this, &TileVision::OnDown);
        subscribed_ = false;
    }
    SubscribeWrongClick(false);
    OnStopWrongClick.Clear();
    GiveBackSelection();
    for (auto* effect : {&tileEffect, &tileEffect2, &tileTrail}) {
        if (auto* e = effect->Get()) e->Push();
        effect->Reset();
    }
    engine::TweenEngine::cancel(gameObject());
    engine::GameObject::Destroy(gameObject());
}

void TileVision::Revive() {
    if (tile_) ReviveTest(LocalPositionOf(*tile_));
}

// Undoes what either removal leaves behind, a clip of zero width or an alpha of 0, and shows the
// view only once its look and place are restored.
void TileVision::ReviveTest(engine::Vector3 localPosition) {
    for (auto* ref : {&BodySprite, &FrontSprite, &ShadowSprite}) {
        auto* sprite = ref->Get(this);
        if (!sprite) continue;
        sprite->clipRect.x = 0;
        sprite->clipRect.width = 1;
        auto c = sprite->color();
        c.a = 1;
        sprite->SetColor(c);
    }
    Place(localPosition, true);
    gameObject()->SetActive(true);
}

void TileVision::Hide() { gameObject()->SetActive(false); }

InputSink* TileVision::Sink() { return GetInputSink(); }

// May be null when neither the field nor the object has a collider, so callers check it.
engine::Collider* TileVision::GetCollider() {
    if (auto* c = Collider.Get(this)) return c;
    return gameObject()->GetComponent<engine::Collider>();
}

void TileVision::Describe(engine::Schema<TileVision>& s) {
    s.Field("Collider", &TileVision::Collider)
        .Field("FrontSprite", &TileVision::FrontSprite)
        .Field("BodySprite", &TileVision::BodySprite)
        .Field("ShadowSprite", &TileVision::ShadowSprite)
        .Field("SelectionTemplate", &TileVision::SelectionTemplate)
        .Field("GreySprite", &TileVision::GreySprite)
        .Field("TileEffectTemplate", &TileVision::TileEffectTemplate)
        .Field("TileEffect2Template", &TileVision::TileEffect2Template)
        .Field("TileTrailTemplate", &TileVision::TileTrailTemplate)
        .Field("shineEffect", &TileVision::shineEffect)
        .Field("blinkColor", &TileVision::blinkColor);
}
