/*
 * Deals shuffled pairs and runs the rules of the game without touching the scene. A first opened
 * card moves the board from Idle to Select; a second moves it back to Idle and compares the two.
 * Whatever takes time is queued with After and runs only inside Advance, which the owner must keep
 * calling. Each card has a generation number that rises when a new animation starts, so steps
 * queued for an older one are dropped. Results leave as events that carry card indexes.
 */
#include "minigames/memorycards/BoardModel.h"

#include <algorithm>
#include <numeric>

#include "core/text/Randomizer.h"

namespace MiniGames::MemoryCards {

using CardState = CardModel::StateType;

// -------- deal and waves

void BoardModel::Create(int slots, int countX, int countY, int gridPerLine) {
    cards_.clear();
    timed_.clear();
    state_ = StateType::ShowAnimation;
    selected1_ = selected2_ = -1;
    hintCardsCount_ = 0;
    CountX = countX;
    CountY = countY;
    // Whole division: 20 slots at 5 per line give 5 x 4, and 22 slots also count 4 rows.
    if (gridPerLine > 0) {
        CountX = gridPerLine;
        CountY = slots / gridPerLine;
    }
    // A template without a usable width still gets its cards; every card is then in one column.
    const int perRow = std::max(CountX, 1);
    // Rows count down from CountY. On a 4 x 5 board slot 0 is at (0, 5) and slot 19 at (3, 1).
    for (int i = 0; i < slots; ++i) cards_.push_back({.slot = i, .x = i % perRow, .y = CountY - i / perRow});
    // Shuffling the cards first lets the loop below give neighbouring entries the same picture
    // while their slots lie anywhere on the board.
    Randomizer::RandomizeList(cards_);

    std::vector<int> ids(MaxCardId);
    std::iota(ids.begin(), ids.end(), 1);
    Randomizer::RandomizeList(ids);
    int next = 0;
    for (std::size_t i = 0; i < cards_.size(); i += 2) {
        // The shuffled pictures are reused from the start once MaxCardId pairs have been dealt.
        const int id = ids[static_cast<std::size_t>(next++ % MaxCardId)];
        cards_[i].id = id;
        // With an odd number of cards the last one gets a picture but no partner dealt with it.
        if (i + 1 < cards_.size()) cards_[i + 1].id = id;
    }
}

// The wave snakes: odd rows run from high x to low, even rows from low to high. With CountX 4, (3,
// 1) waits 5 steps, (0, 1) waits 8, (0, 2) also 8 and (3, 2) 11.
float BoardModel::GetDelay(int x, int y) const {
    return static_cast<float>(((y % 2 != 0) ? CountX - x : x) + y * CountX) * WaveStep;
}

void BoardModel::ShowAnimation() {
    float largest = 0;
    for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
        auto& c = cards_[static_cast<std::size_t>(i)];
        // Raised before After is called, which stores the current number: older steps of this card
        // lapse and the new one stays valid.
        ++c.generation;
        SetCardState(i, CardState::ShowAnimation);
        const float delay = GetDelay(c.x, c.y);
        largest = std::max(largest, delay);
        After(delay + FallTime, i, [this, i] { SetCardState(i, CardState::Closed); });
    }
    // The board opens for play when the last card starts to fall, not when it lands. That card
    // still cannot be tapped, as Tap wants it Closed.
    After(largest, -1, [this] {
        state_ = StateType::Idle;
        OnShowAnimationFinished.Raise();
    });
}

// Raising the generations cancels turns under way, which would otherwise set cards back to Closed
// during the wave. The state set here also makes Tap refuse every card.
void BoardModel::HideAnimation(std::function<void()> onCompleted) {
    float largest = 0;
    for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
        auto& c = cards_[static_cast<std::size_t>(i)];
        ++c.generation;
        c.highlight = false;
        SetCardState(i, CardState::HideAnimation);
        largest = std::max(largest, GetDelay(c.x, c.y));
    }
    if (onCompleted) After(largest + HideTail, -1, std::move(onCompleted));
}

// -------- taps and the selection machine

bool BoardModel::Tap(int index) {
    if (!Valid(index) || At(index).state != CardState::Closed) return false;
    // state_ changes only when a card has finished turning, so a second card may be tapped while
    // the first is still on its way.
    if (state_ != StateType::Idle && state_ != StateType::Select) return false;
    OnCardClick.Raise(index);
    // A listener (the tutorial) may have swapped pictures, never the card's state.
    OpenAnimation(index, true, true);
    return true;
}

// `completeEvent` decides whether the opened card counts for the selection; the show-all tool
// passes false, so its peek never makes a pair.
void BoardModel::OpenAnimation(int index, bool showActiveSprite, bool completeEvent) {
    auto& c = cards_[static_cast<std::size_t>(index)];
    ++c.generation;
    if (showActiveSprite) c.highlight = true;
    SetCardState(index, CardState::OpenAnimation);
    OnCardTurn.Raise(index, true);
    // The face changes halfway through the turn.
    After(TurnTime / 2, index, [this, index] { cards_[static_cast<std::size_t>(index)].frontShown = true; });
    After(TurnTime, index, [this, index, completeEvent] {
        // The card must be Open before CardOpened runs, because Close and MatchCard ignore cards
        // in other states.
        SetCardState(index, CardState::Open);
        if (completeEvent) CardOpened(index);
    });
}

void BoardModel::CardOpened(int index) {
    OnCardOpen.Raise(index);
    switch (state_) {
        case StateType::OpenPairHint:
            // The hint has already chosen both cards, so only the count matters here: from 2, the
            // first card leaves 1 and waits, and the second reaches 0 and has the pair compared.
            if (--hintCardsCount_ <= 0) {
                state_ = StateType::Idle;
                CheckPair();
            }
            break;
        case StateType::Select:
            selected2_ = index;
            // Set before the comparison, so listeners to OnMatch and OnMismatch find the board
            // Idle.
            state_ = StateType::Idle;
            CheckPair();
            break;
        case StateType::Idle:
            selected1_ = index;
            state_ = StateType::Select;
            break;
        case StateType::ShowAnimation:
            break;
    }
}

void BoardModel::CheckPair() {
    if (!Valid(selected1_) || !Valid(selected2_)) return;
    // One card chosen twice just turns back, with neither a match nor a mismatch raised.
    if (selected1_ == selected2_) {
        Close(selected1_);
        return;
    }
    if (At(selected1_).id == At(selected2_).id) {
        MatchCard(selected1_);
        MatchCard(selected2_);
        OnMatch.Raise();
    } else {
        Close(selected1_);
        Close(selected2_);
        OnMismatch.Raise();
    }
}

void BoardModel::Close(int index) {
    if (At(index).state != CardState::Open) return;
    // The card leaves Open at once but keeps its face up for MismatchShown. Opening it again in
    // that time, as the pair hint can, raises its generation and cancels this closing.
    SetCardState(index, CardState::CloseAnimation);
    After(MismatchShown, index, [this, index] { CloseAnimation(index); });
}

void BoardModel::CloseAnimation(int index) {
    auto& c = cards_[static_cast<std::size_t>(index)];
    ++c.generation;
    c.highlight = false;
    OnCardTurn.Raise(index, false);
    After(TurnTime / 2, index, [this, index] { cards_[static_cast<std::size_t>(index)].frontShown = false; });
    After(TurnTime, index, [this, index] { SetCardState(index, CardState::Closed); });
}

void BoardModel::MatchCard(int index) {
    auto& c = cards_[static_cast<std::size_t>(index)];
    if (c.state != CardState::Open) return;
    // Cleared before the state changes, so listeners to OnCardState already see the highlight off.
    c.highlight = false;
    SetCardState(index, CardState::Matched);
}

// -------- tools

void BoardModel::UseOpenPairHint() {
    // On a board past 24 cards a picture has more than one twin; a matched one would count its pair twice.
    auto twinOf = [this](int card) {
        for (int i = 0; i < static_cast<int>(cards_.size()); ++i)
            if (i != card && At(i).id == At(card).id && At(i).state != CardState::Matched) return i;
        return -1;
    };
    auto openHinted = [this](int i) {
        OpenAnimation(i, true, true);
        // Marks the card so that the tutorial's swaps below do not pick it as a partner.
        cards_[static_cast<std::size_t>(i)].isHinted = true;
    };
    // One card is open already, so only its twin is turned and the count starts at 1. Without a
    // twin nothing has changed yet and the board stays in Select.
    if (state_ == StateType::Select) {
        const int twin = Valid(selected1_) ? twinOf(selected1_) : -1;
        if (twin < 0) return;
        selected2_ = twin;
        hintCardsCount_ = 1;
        state_ = StateType::OpenPairHint;
        openHinted(twin);
    } else if (state_ == StateType::Idle) {
        const auto first = std::find_if(cards_.begin(), cards_.end(), [](const CardModel& c) {
            // A card on its way back down qualifies too, since opening it cancels the closing.
            return c.state == CardState::Closed || c.state == CardState::CloseAnimation;
        });
        if (first == cards_.end()) return;
        const int one = static_cast<int>(first - cards_.begin());
        const int twin = twinOf(one);
        if (twin < 0) return;  // an odd last card has no twin to show
        selected1_ = one;
        selected2_ = twin;
        hintCardsCount_ = 2;
        // Set before the cards turn, so that Tap refuses further cards until the pair is settled.
        state_ = StateType::OpenPairHint;
        openHinted(one);
        openHinted(twin);
    }
}

void BoardModel::UseShowAllHint() {
    for (int i = 0; i < static_cast<int>(cards_.size()); ++i)
        if (At(i).state != CardState::Matched) OpenAnimation(i, false, false);
    // Queued for the board and not for a card, so no card's new animation cancels it. Matched is
    // tested again at that time, as a pair may have been found since.
    After(ShowAllTime, -1, [this] {
        for (int i = 0; i < static_cast<int>(cards_.size()); ++i)
            if (At(i).state != CardState::Matched) CloseAnimation(i);
    });
}

// -------- tutorial rigging

namespace {
// Only the picture moves; slot, state and generation stay, so running animations are not
// disturbed.
void SwapIds(CardModel& a, CardModel& b) { std::swap(a.id, b.id); }
}  // namespace

// Trades pictures with a closed twin of `selected`, so each picture keeps its number of cards.
// With `selected` showing 3, `card` 7 and a closed 3 elsewhere, `card` becomes 3 and the other
// card 7.
bool BoardModel::SetTutorMatch(int selected, int card) {
    if (!Valid(selected) || !Valid(card)) return false;
    if (At(card).id == At(selected).id) return true;
    for (auto& c : cards_) {
        const int i = static_cast<int>(&c - cards_.data());
        if (c.id == At(selected).id && i != selected && !c.isHinted && c.state == CardState::Closed) {
            SwapIds(c, cards_[static_cast<std::size_t>(card)]);
            return true;
        }
    }
    return false;
}

// The reverse trade: if both show 3, `card` swaps with the first closed, unhinted card of another
// picture, say a 7, which then becomes the 3.
bool BoardModel::SetTutorMismatch(int selected, int card) {
    if (!Valid(selected) || !Valid(card)) return false;
    if (At(card).id != At(selected).id) return true;
    for (auto& c : cards_) {
        const int i = static_cast<int>(&c - cards_.data());
        if (c.id != At(selected).id && i != selected && !c.isHinted && c.state == CardState::Closed) {
            SwapIds(c, cards_[static_cast<std::size_t>(card)]);
            return true;
        }
    }
    return false;
}

// -------- the clock

void BoardModel::SetCardState(int index, CardModel::StateType s) {
    cards_[static_cast<std::size_t>(index)].state = s;
    OnCardState.Raise(index, s);
}

// A card of -1 marks a step of the whole board, which no generation can cancel. The delay counts
// from now_, which inside Advance is the time of the running step: one due at 1.00 that asks for
// 0.5 gets 1.50, even in a frame that ends at 1.05.
void BoardModel::After(double seconds, int card, std::function<void()> action) {
    const int generation = card >= 0 ? At(card).generation : 0;
    timed_.push_back({now_ + seconds, order_++, card, generation, std::move(action)});
}

void BoardModel::Advance(float seconds) {
    const double end = now_ + seconds;
    // A step may set further steps, due within this advance too.
    for (;;) {
        auto due = timed_.end();
        // Picks the earliest due step, and among equal times the one queued first. The small
        // tolerance keeps rounding from pushing a step into the next frame.
        for (auto it = timed_.begin(); it != timed_.end(); ++it)
            if (it->at <= end + 1e-9 &&
                (due == timed_.end() || it->at < due->at || (it->at == due->at && it->order < due->order)))
                due = it;
        if (due == timed_.end()) break;
        // Taken out of the list before it runs, because the action may queue more steps and so
        // invalidate the iterator.
        Timed step = std::move(*due);
        timed_.erase(due);
        // The clock never runs backwards, even for a step whose time has already passed.
        now_ = std::max(now_, step.at);
        if (step.card >= 0 && (!Valid(step.card) || At(step.card).generation != step.generation)) continue;
        step.action();
    }
    now_ = end;
}

}  // namespace MiniGames::MemoryCards
