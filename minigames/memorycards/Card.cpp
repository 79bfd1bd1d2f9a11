/*
 * Draws one card from its entry in the board's model and passes taps back. LateUpdate copies the
 * lasting facts (side up, highlight) from the model, while StateChanged and TurnStarted start the
 * one-off tweens. Init has to run first: before it there is no entry and the accessors return
 * fallbacks. A tap goes from the input sink through OnSinkUp and Tap to the board and changes
 * nothing here by itself.
 */
#include "minigames/memorycards/Card.h"

#include <string>

#include "ho/HOSounds.h"
#include "minigames/memorycards/Board.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputSink.h"

QM_COMPONENT(MiniGames::MemoryCards::Card, "MemoryCard");

namespace MiniGames::MemoryCards {

using engine::EaseType;
using engine::TweenEngine;

namespace {
constexpr float FallHeight = 1000;  // world units above the landing spot a card starts from
constexpr float Undershoot = 25;    // world units below the landing spot before the elastic settle
constexpr float MatchScale = 1.2f;
constexpr float ShineAlpha = 0.6f;
}  // namespace

// The board and index are stored before ShowPicture, because Id() looks the picture up through
// them.
void Card::Init(Board* board, int index) {
    board_ = board;
    index_ = index;
    ShowPicture();
}

// Null before Init, once the board is gone, or when the index lies past the dealt cards. The
// pointer leads into the model's vector, so it must not be kept across a new deal.
const CardModel* Card::Model() const {
    auto* b = board_.Get();
    if (!b || index_ < 0 || index_ >= static_cast<int>(b->Model().Cards().size())) return nullptr;
    return &b->Model().At(index_);
}

Card::StateType Card::State() const { return Model() ? Model()->state : StateType::ShowAnimation; }
int Card::Id() const { return Model() ? Model()->id : 0; }
bool Card::IsHinted() const { return Model() && Model()->isHinted; }
int Card::X() const { return Model() ? Model()->x : 0; }
int Card::Y() const { return Model() ? Model()->y : 0; }

// LateUpdate does not renew the sprite name, so a card whose id was swapped in the model keeps its
// old picture until this runs again.
void Card::ShowPicture() {
    if (auto* f = frontSprite.Get(this)) f->SetSpriteName(std::to_string(Id()));
}

// The cards stand in the scene layer, under the scene camera: their taps come through the input manager's
// sink, not the widget toolkit, which casts through the interface camera only.
void Card::Start() {
    // The flag keeps a second Start from subscribing twice and tells OnDestroy whether there is a
    // subscription to remove.
    if (auto* sink = listening_ ? nullptr : InputSinkSafe()) {
        sink->OnUp.Add(this, &Card::OnSinkUp);
        listening_ = true;
    }
    LateUpdate();
}

void Card::OnSinkUp(engine::GameObject*) { Tap(); }

void Card::Tap() {
    if (auto* b = board_.Get()) b->Tap(this);
}

void Card::LateUpdate() {
    // The model says which side faces up; the turn's scale tween hides the swap at its narrowest.
    const auto* m = Model();
    const bool front = m && m->frontShown;
    if (auto* f = frontSprite.Get(this)) f->gameObject()->SetActive(front);
    if (auto* bk = backSprite.Get(this)) bk->gameObject()->SetActive(!front);
    if (auto* a = activeSprite.Get(this)) a->gameObject()->SetActive(m && m->highlight);
}

void Card::StateChanged(StateType s) {
    switch (s) {
        case StateType::ShowAnimation:
            Fall();
            break;
        case StateType::Matched:
            MatchAnimation();
            break;
        case StateType::HideAnimation:
            Vanish();
            break;
        default:
            break;
    }
}

// TurnTime of 0.25 s gives two halves of 0.125 s: the width shrinks to 0, then grows back to 1,
// the second tween waiting out the first.
void Card::TurnStarted(bool up) {
    HOSounds::Play(up ? "TurnOver" : "TurnOverBack");
    auto* go = gameObject();
    const float half = BoardModel::TurnTime / 2;
    TweenEngine::scale(go, {0, 1, 1}, half).setEase(EaseType::easeOutSine);
    TweenEngine::scale(go, {1, 1, 1}, half).setDelay(half).setEase(EaseType::easeInSine);
    const auto* m = Model();
    auto* a = activeSprite.Get(this);
    if (up && a && m && m->highlight) {
        TweenEngine::cancel(a->gameObject());
        a->SetAlpha(0);
        TweenEngine::alphaSprite(a, 1, 0.25f);
    }
}

// Takes the current position as the landing spot before lifting the card, so it must start from a
// card at rest. With a delay of 0.5 s the card waits above until 0.5 s, is 25 units below its spot
// at 0.75 s and has settled at 1.75 s.
void Card::Fall() {
    auto* b = board_.Get();
    if (!b) return;
    target_ = transform()->localPosition();
    transform()->SetLocalPosition(target_ + engine::Vector3{0, FallHeight, 0});
    const float delay = b->Model().GetDelay(X(), Y());
    auto* go = gameObject();
    TweenEngine::moveLocal(go, target_ - engine::Vector3{0, Undershoot, 0}, 0.25f)
        .setDelay(delay)
        .setEase(EaseType::easeOutCubic);
    TweenEngine::moveLocal(go, target_, 1.f).setDelay(delay + 0.25f).setEase(EaseType::easeOutElastic);
}

void Card::MatchAnimation() {
    if (auto* fx = matchEffect.Get(this)) fx->SetActive(true);
    auto* go = gameObject();
    TweenEngine::scale(go, {MatchScale, MatchScale, 1}, 0.25f).setEase(EaseType::easeOutQuad);
    TweenEngine::scale(go, {1, 1, 1}, 0.5f).setDelay(0.25f).setEase(EaseType::easeOutBack);
    if (auto* shine = shineSprite.Get(this)) {
        shine->gameObject()->SetActive(true);
        shine->SetAlpha(0);
        TweenEngine::alphaSprite(shine, ShineAlpha, 0.25f).setEase(EaseType::easeOutQuad);
        // The shine reaches 0.6 at 0.25 s, holds until 0.5 s and has faded at 2.5 s, when its
        // object is switched off.
        TweenEngine::alphaSprite(shine, 0, 2.f)
            .setDelay(0.5f)
            .setEase(EaseType::easeOutExpo)
            .setOnComplete([ref = engine::Ref<engine::ui::UISprite>(shine)] {
                if (auto* s = ref.Get()) s->gameObject()->SetActive(false);
            });
    }
}

void Card::Vanish() {
    auto* b = board_.Get();
    if (!b) return;
    // Running scale tweens, such as a match's pop, would otherwise pull the card back to full size
    // while it shrinks.
    TweenEngine::cancel(gameObject());
    TweenEngine::scale(gameObject(), {0, 0, 0}, 0.5f)
        .setDelay(b->Model().GetDelay(X(), Y()))
        .setEase(EaseType::easeInBack);
}

// Tweens run on three objects, the highlight, the shine and the card itself, so each is cancelled
// separately.
void Card::OnDestroy() {
    if (auto* sink = listening_ ? GetInputSink() : nullptr) sink->OnUp.Remove(this, &Card::OnSinkUp);
    listening_ = false;
    if (auto* a = activeSprite.Get(this)) TweenEngine::cancel(a->gameObject());
    if (auto* shine = shineSprite.Get(this)) TweenEngine::cancel(shine->gameObject());
    TweenEngine::cancel(gameObject());
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::MemoryCards

void MiniGames::MemoryCards::Card::Describe(engine::Schema<Card>& s) {
    s.Field("frontSprite", &Card::frontSprite)
        .Field("backSprite", &Card::backSprite)
        .Field("activeSprite", &Card::activeSprite)
        .Field("shineSprite", &Card::shineSprite)
        .Field("matchEffect", &Card::matchEffect);
}
