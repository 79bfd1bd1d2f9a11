#include "TileVision.h"

#include <cmath>

#include "Tile.h"
#include "core/text/Extensions.h"
#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputSink.h"

QM_COMPONENT(TileVision, "TileVision");

namespace {
constexpr float HintLegSeconds = 0.5f;
constexpr float WrongClickLegSeconds = 0.25f;
constexpr int BlinkLegs = 4;
constexpr float SelectionDepth = 0.0995f;  // in front of the face
}  // namespace

// ---- set-up and picture

void TileVision::Init(Tile& tile) {
    tile_ = tile.shared_from_this();
    tile.SetVision(this);
    if (auto* sink = Sink(); sink && !subscribed_) {
        sink->OnUp.Add(this, &TileVision::OnUp);
        sink->OnDown.Add(this, &TileVision::OnDown);
        subscribed_ = true;
    }
    Place(LocalPositionOf(tile), false);
}

engine::Vector3 TileVision::LocalPositionOf(const Tile& tile) {
    const float layer = static_cast<float>(tile.layer);
    return engine::Vector3{tile.x * BodyWidth / 2, tile.y * BodyHeight / 2,
                           tile.orderInLayer * DeltaOrderHeight + layer * LayerHeight} +
           Snap * layer;
}

// Whole units keep the faces sharp; Revive rounds where the first placing floors.
void TileVision::Place(engine::Vector3 local, bool roundHalfToEven) {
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
    if (auto* s = selection_.Get(); s && s->Sprite()) s->Sprite()->SetColor(engine::Color{1, 1, 1, 1});
    GiveBackSelection();
}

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
    for (int id : showHintAnimationTweens) engine::TweenEngine::cancel(id);
    showHintAnimationTweens.clear();
    for (auto* sprite : Sprites()) {
        auto c = sprite->color();
        c.a = 1;
        sprite->SetColor(c);
    }
}

// ---- looks and life

void TileVision::SetGrey() {
    if (auto* s = GreySprite.Get(this)) s->SetColor(GreyColor);
}

void TileVision::UnSetGrey() {
    if (auto* s = GreySprite.Get(this)) s->SetColor(engine::Color{1, 1, 1, 1});
}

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
