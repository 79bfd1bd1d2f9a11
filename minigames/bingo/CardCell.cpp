/*
 * Keeps the state of one numbered cell and shows it through the label, the cross and effects. Taps
 * and scheduled tool marks both end in SetSelection, the one place that changes isSelected, and it
 * raises OnSelected for the card. The missed-number pulse is a sequence that restarts itself
 * through StartHinit until StopHint or FinishHint ends it. FinishAnimation closes the cell by
 * setting isFinished, which the marking and hint methods check first.
 */
#include "CardCell.h"

#include "BingoGame.h"
#include "BingoTutorialStep.h"
#include "ho/HOSounds.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

QM_COMPONENT(MiniGames::Bingo::CardCell, "BingoCardCell");

namespace MiniGames::Bingo {

using engine::TweenEngine;

BingoGame* CardCell::Game() const { return BingoGame::Current(); }

void CardCell::Init(int n, int cx, int cy, bool tutorial) {
    number = n;
    x = cx;
    y = cy;
    isTutorialCell = tutorial;
    if (auto* l = label.Get(this)) l->SetText(std::to_string(n));
    // The number and position are already set when the tutorial step receives the cell.
    if (tutorial)
        if (auto* step = BingoTutorialStep::Instance()) step->InitTutorialCell(this, gameObject());
    // Subscribes once, so a repeated Init changes the number without making one tap count twice.
    if (!listening_) {
        listening_ = true;
        engine::ui::UIEventListener::Get(gameObject())
            ->onClick.Add([self = engine::Ref<CardCell>(this)](engine::GameObject*) {
                if (auto* c = self.Get()) c->OnClick();
            });
    }
}

void CardCell::Start() {
    // A tool may have marked the cell before its first frame: only an unmarked cell is reset.
    if (!isSelected) ShowCross(false);
}

// Tweens are bound to three different objects, the label, the cross and the cell itself, so each
// is cancelled on its own. The last call covers delayed marks, hints and effect removal.
void CardCell::OnDestroy() {
    if (auto* l = label.Get(this)) TweenEngine::cancel(l->gameObject());
    if (auto* c = crossSprite.Get(this)) TweenEngine::cancel(c->gameObject());
    if (hintSeq) hintSeq->reset();
    hintSeq.reset();
    TweenEngine::cancel(gameObject());
}

void CardCell::ShowCross(bool shown) {
    if (auto* c = crossSprite.Get(this)) c->gameObject()->SetActive(shown);
}

void CardCell::OnClick() {
    // A finished cell belongs to a complete card, which takes no taps.
    if (isSelected || isFinished) return;
    auto* game = Game();
    // The mark-any-number use is asked for first, so it takes precedence even when this number has
    // been drawn.
    if (game && game->UseMarkNumberHint())
        SetSelection(true, stampEffect, "Stamp");
    else if (game && game->IsActiveNumber(number))
        SetSelection(true, std::string(), "Stamp");
    // Raised whether or not the tap marked the cell, and after the marking, so a listener can tell
    // the two apart by IsSelected().
    OnClicked.Raise(this);
}

// An empty path quietly means no effect, while a path that cannot be loaded is logged. Either way
// the mark itself stands.
void CardCell::SpawnEffect(const std::string& path) {
    if (path.empty()) return;
    const auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    auto* fx = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
    if (!fx) {
        engine::Debug::LogError("Bingo: no effect " + path + "; the cell is marked without it");
        return;
    }
    TweenEngine::delayedCall(gameObject(), EffectLifetime, [ref = engine::Ref<engine::GameObject>(fx)] {
        if (auto* go = ref.Get()) engine::GameObject::Destroy(go);
    });
}

// Does not test for an existing mark: OnClick and SheduleSelection do so beforehand, because a
// repeat would raise OnSelected again. With `selected` false only the flag and the cross change,
// and no event is raised.
void CardCell::SetSelection(bool selected, const std::string& effect, const std::string& sound) {
    if (isFinished) return;
    isSelected = selected;
    ShowCross(selected);
    if (!selected) return;
    // Stops the pulse before the label is recoloured; a fade still running could otherwise change
    // the white label's alpha.
    FinishHint();
    if (auto* l = label.Get(this)) {
        l->SetColor(engine::Color::White());
        l->outlineStyle = engine::ui::UILabel::OutlineStyle::Outline;
    }
    SpawnEffect(effect.empty() ? stampEffect : effect);
    HOSounds::Play(sound);
    // Comes last because the card may finish this cell inside the event, and FinishAnimation
    // starts its tint from the label colour set above.
    OnSelected.Raise(this);
}

void CardCell::SheduleSelection(float delay, const std::string& sound) {
    TweenEngine::delayedCall(gameObject(), delay, [self = engine::Ref<CardCell>(this), sound] {
        auto* c = self.Get();
        // Checked when the delay ends, since the player may have marked the cell meanwhile; a
        // finished cell is turned away by SetSelection.
        if (c && !c->isSelected) c->SetSelection(true, c->toolEffect, sound);
    });
}

void CardCell::SheduleStartHinit(float delay) {
    TweenEngine::delayedCall(gameObject(), delay, [self = engine::Ref<CardCell>(this)] {
        if (auto* c = self.Get()) c->StartHinit();
    });
}

void CardCell::StartHinit() {
    if (isSelected || isFinished) return;
    // Clears the previous round, so that the steps below are not added to old ones.
    StopHint();
    auto* l = label.Get(this);
    if (!hintSeq) hintSeq = TweenEngine::sequence();
    if (l) {
        hintSeq->append(TweenEngine::alphaWidget(l, 0.33f, 0.5f));
        hintSeq->append(TweenEngine::alphaWidget(l, 1.f, 0.5f));
        hintSeq->append(TweenEngine::alphaWidget(l, 0.33f, 0.5f));
        hintSeq->append(TweenEngine::alphaWidget(l, 1.f, 0.5f));
    }
    // Four half-second fades and this pause make a four-second cycle, after which the callback
    // starts the next. Without a label only the pause remains.
    hintSeq->append(2.f);
    hintSeq->append(gameObject(), [self = engine::Ref<CardCell>(this)] {
        if (auto* c = self.Get()) c->StartHinit();
    });
    isHint = true;
}

void CardCell::StopHint() {
    if (isFinished) return;
    if (isHint) {
        if (hintSeq) hintSeq->reset();
        if (auto* l = label.Get(this)) TweenEngine::cancel(l->gameObject());
    }
    isHint = false;
}

void CardCell::FinishHint() {
    if (isFinished) return;
    // Read before StopHint clears it. A pulse cut short can leave the label as faint as 0.33, so
    // an unmarked cell fades back to full.
    const bool wasHint = isHint;
    StopHint();
    if (!isSelected && wasHint)
        if (auto* l = label.Get(this)) TweenEngine::alphaWidget(l, 1.f, 0.5f);
}

void CardCell::FinishAnimation(engine::Color completedColor) {
    // The pulse of a missed number ends with the card; once finished the cell could not stop it.
    FinishHint();
    if (isSelected) {
        auto* l = label.Get(this);
        auto* c = crossSprite.Get(this);
        // Earlier tweens are cancelled so that they do not compete with the tint; unmarked cells
        // keep their look.
        if (l) TweenEngine::cancel(l->gameObject());
        if (c) TweenEngine::cancel(c->gameObject());
        if (l) {
            TweenEngine::value(l->gameObject(), l->color(), completedColor, 1.f)
                .setOnUpdate([ref = engine::Ref<engine::ui::UILabel>(l)](engine::Color v) {
                    if (auto* w = ref.Get()) w->SetColor(v);
                });
        }
        if (c) {
            const engine::Color from = c->color();
            // The cross is multiplied by the colour, not replaced: (0.8, 0.6, 0.5) with (1, 0.85,
            // 0.3) ends at (0.8, 0.51, 0.15).
            const engine::Color to{from.r * completedColor.r, from.g * completedColor.g, from.b * completedColor.b,
                                   from.a * completedColor.a};
            TweenEngine::value(c->gameObject(), from, to, 1.f)
                .setOnUpdate([ref = engine::Ref<engine::ui::UISprite>(c)](engine::Color v) {
                    if (auto* w = ref.Get()) w->SetColor(v);
                });
        }
    }
    isFinished = true;
}

}  // namespace MiniGames::Bingo

void MiniGames::Bingo::CardCell::Describe(engine::Schema<CardCell>& s) {
    s.Field("label", &CardCell::label)
        .Field("crossSprite", &CardCell::crossSprite)
        .Field("toolEffect", &CardCell::toolEffect)
        .Field("stampEffect", &CardCell::stampEffect);
}
