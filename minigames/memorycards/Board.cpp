/*
 * Joins the scene's cards to the BoardModel that holds the rules. Create fills the slots, has the
 * model deal, and forwards the model's events to the cards and to the board's own listeners. After
 * that Start begins the appearance wave and Update drives the model's clock, while taps and tools
 * go straight to the model. Cards are known on both sides by their index in the deal, so cards_
 * must keep the model's order.
 */
#include "minigames/memorycards/Board.h"

#include "ho/HOSounds.h"
#include "minigames/memorycards/Card.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/layout/UIGrid.h"

QM_COMPONENT(MiniGames::MemoryCards::Board, "MemoryCardsBoard");

namespace MiniGames::MemoryCards {

// Null for an index outside the deal, so the event handlers below test the result before using it.
Card* Board::CardAt(int index) const {
    return index >= 0 && index < static_cast<int>(cards_.size()) ? cards_[static_cast<std::size_t>(index)].Get()
                                                                 : nullptr;
}

void Board::Create(const Card* cardTemplate) {
    if (!cardTemplate) {
        engine::Debug::LogError("Memory cards: board " + gameObject()->name() + " has no card template");
        return;
    }
    // The board's events are wired to its model once; a second deal would double every event.
    if (!cards_.empty()) {
        engine::Debug::LogError("Memory cards: board " + gameObject()->name() + " is already dealt");
        return;
    }
    std::vector<Card*> bySlot;
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* slot = transform()->GetChild(i);
        auto* copy = engine::GameObject::Instantiate(cardTemplate->gameObject(), slot);
        auto* card = copy ? copy->GetComponent<Card>() : nullptr;
        // A child whose copy has no Card is left out and the numbering closes up: if the second of
        // three children fails, the third becomes slot 1.
        if (!card) continue;
        copy->SetActive(true);
        copy->transform()->SetLocalPosition({});
        bySlot.push_back(card);
    }
    auto* grid = GetComponent<engine::ui::UIGrid>();
    // A grid's cards per line takes precedence over CountX; 0 leaves the template's counts in
    // force. The counts the model settled on are copied back below.
    model_.Create(static_cast<int>(bySlot.size()), CountX, CountY, grid ? grid->maxPerLine : 0);
    CountX = model_.CountX;
    CountY = model_.CountY;
    cards_.clear();
    for (int k = 0; k < static_cast<int>(bySlot.size()); ++k) {
        // The model has shuffled its cards, so entry k may lie in any slot. If At(0).slot is 7,
        // the card in slot 7 gets index 0 and becomes cards_[0].
        auto* card = bySlot[static_cast<std::size_t>(model_.At(k).slot)];
        card->Init(this, k);
        cards_.emplace_back(card);
    }
    auto self = engine::Ref<Board>(this);
    model_.OnCardClick.Add([self](int k) {
        if (auto* b = self.Get())
            if (auto* c = b->CardAt(k)) {
                // The card's own listeners hear of the click before the board's; opening keeps the
                // same order.
                c->OnClick.Raise(c);
                b->OnCardClick.Raise(c);
            }
    });
    model_.OnCardOpen.Add([self](int k) {
        if (auto* b = self.Get())
            if (auto* c = b->CardAt(k)) {
                c->OnOpen.Raise(c);
                b->OnCardOpen.Raise(c);
            }
    });
    model_.OnCardState.Add([self](int k, CardModel::StateType s) {
        if (auto* b = self.Get())
            if (auto* c = b->CardAt(k)) c->StateChanged(s);
    });
    model_.OnCardTurn.Add([self](int k, bool up) {
        if (auto* b = self.Get())
            if (auto* c = b->CardAt(k)) c->TurnStarted(up);
    });
    model_.OnMatch.Add([self] {
        if (auto* b = self.Get()) b->OnMatch.Raise();
    });
    model_.OnMismatch.Add([self] {
        if (auto* b = self.Get()) b->OnMismatch.Raise();
    });
    model_.OnShowAnimationFinished.Add([self] {
        if (auto* b = self.Get()) b->OnShowAnimationFinished.Raise();
    });
}

// Create has to come first, since the wave runs over the cards already dealt.
void Board::Start() {
    HOSounds::Play("Appearance");
    model_.ShowAnimation();
}

// The model has no other source of time: turns, waves and delays all stand still while the frame
// time is 0.
void Board::Update() { model_.Advance(engine::Time::deltaTime()); }

void Board::HideAnimation(std::function<void()> onCompleted) {
    HOSounds::Play("Disappearance");
    model_.HideAnimation(std::move(onCompleted));
}

bool Board::Tap(const Card* card) { return card && model_.Tap(card->Index()); }

// A swap of pictures in the model raises no event, so the cards must be told to redraw. All of
// them are, because the swap partner is not reported.
void Board::RefreshPictures() {
    for (const auto& ref : cards_)
        if (auto* c = ref.Get()) c->ShowPicture();
}

// The result is also true when the two cards already matched and nothing had to be swapped.
bool Board::SetTutorMatch(const Card* selectedCard, const Card* card) {
    if (!selectedCard || !card) return false;
    const bool swapped = model_.SetTutorMatch(selectedCard->Index(), card->Index());
    RefreshPictures();
    return swapped;
}

bool Board::SetTutorMismatch(const Card* selectedCard, const Card* card) {
    if (!selectedCard || !card) return false;
    const bool swapped = model_.SetTutorMismatch(selectedCard->Index(), card->Index());
    RefreshPictures();
    return swapped;
}

}  // namespace MiniGames::MemoryCards

void MiniGames::MemoryCards::Board::Describe(engine::Schema<Board>& s) {
    s.Field("CountX", &Board::CountX)
        .Field("CountY", &Board::CountY)
        .Field("PlayerHealthMultipler", &Board::PlayerHealthMultipler)
        .Field("Offset", &Board::Offset);
}
