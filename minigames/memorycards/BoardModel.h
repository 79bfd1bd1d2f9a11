#pragma once
// The memory-card board without a scene: the deal, the wave timings, the cards' states and the board's
// selection machine, on a clock of its own that the scene board advances by scaled frame time. Two cards
// turned over make an attempt: the same picture is a match, any other a mismatch. The model only raises
// events; damage, winning and losing belong to the battle.
//
// Index: deal and waves, taps and the selection machine, tools, tutorial rigging, the clock.
#include <functional>
#include <vector>

#include "platform/base/Event.h"

namespace MiniGames::MemoryCards {

struct CardModel {
    enum class StateType { ShowAnimation, Closed, OpenAnimation, Open, CloseAnimation, Matched, HideAnimation };

    int slot = 0;      // the slot (child of the board) the card stands in
    int x = 0, y = 0;  // column and row of the waves; the first row has y = CountY, the last y = 1
    int id = 0;        // picture, 1 to MaxCardId
    StateType state = StateType::ShowAnimation;
    bool isHinted = false;    // opened by the open-pair tool; never cleared
    bool frontShown = false;  // the picture side faces up
    bool highlight = false;   // the tapped card's highlight is on
    int generation = 0;       // bumped by each new turn or wave: the card's pending steps are dropped
};

class BoardModel {
public:
    enum class StateType { ShowAnimation, Idle, Select, OpenPairHint };

    static constexpr int MaxCardId = 12;
    static constexpr float WaveStep = 0.05f;      // seconds between neighbours of a wave
    static constexpr float FallTime = 1.25f;      // seconds of a card's fall: 0.25 s down, 1 s elastic landing
    static constexpr float TurnTime = 0.25f;      // seconds of a turn-over or a turn-back, both halves
    static constexpr float MismatchShown = 0.5f;  // seconds a card to be closed stays face up
    static constexpr float ShowAllTime = 3.f;     // seconds the show-all tool keeps the cards open
    static constexpr float HideTail = 0.25f;      // seconds after the largest hide delay before the wave is over

    engine::Event<int> OnCardClick;  // card index: a closed card was tapped and is about to turn over
    engine::Event<int> OnCardOpen;   // card index: a card finished turning up by a tap or the open-pair tool
    engine::Event<> OnMatch;
    engine::Event<> OnMismatch;
    engine::Event<> OnShowAnimationFinished;  // the appearance wave is over and the board accepts taps
    // Card index and its new state, for the scene's animations; raised after the state is set.
    engine::Event<int, CardModel::StateType> OnCardState;
    // Card index and the side it turns to: a turn-over (true) or a turn-back (false) starts.
    engine::Event<int, bool> OnCardTurn;

    // -------- deal and waves
    // Lays `slots` cards in slot order, then shuffles them and deals the pictures in pairs through the
    // shared Randomizer. `gridPerLine` > 0 (a grid on the board) overrides CountX, and CountY becomes the
    // cards over it.
    void Create(int slots, int countX, int countY, int gridPerLine = 0);
    // Seconds from the wave's start to card (x, y)'s turn; the wave snakes from the last row up.
    float GetDelay(int x, int y) const;
    // Starts the appearance wave; the board is Idle after the largest delay (not after the last landing).
    void ShowAnimation();
    // Starts the disappearance wave; `onCompleted`, when given, runs the largest delay + 0.25 s later.
    void HideAnimation(std::function<void()> onCompleted);

    // -------- taps and the selection machine
    // A tap counts only on a Closed card while the board is Idle or Select; false otherwise.
    bool Tap(int index);
    void Match() { OnMatch.Raise(); }
    void Mismatch() { OnMismatch.Raise(); }

    // -------- tools
    // Opens the twin of the open card (Select), or the first closed card and its twin (Idle), as hinted.
    void UseOpenPairHint();
    // Turns every unmatched card up without a highlight or an open event, and back after 3 s.
    void UseShowAllHint();

    // -------- tutorial rigging, called while the tapped card is still closed
    // Gives `card` the picture of `selected` by swapping with a closed, unhinted twin; false, leaving the ids
    // as they are, when no such twin stands yet (it may still be falling in).
    bool SetTutorMatch(int selected, int card);
    // Gives `card` another picture than `selected`'s by swapping with a closed, unhinted card of another id.
    bool SetTutorMismatch(int selected, int card);

    // -------- the clock
    // Runs every timed step due within `seconds` of scaled time, in time order.
    void Advance(float seconds);
    double Now() const { return now_; }

    int CountX = 4, CountY = 5;
    int MatchCount() const { return static_cast<int>(cards_.size()) / 2; }
    StateType State() const { return state_; }
    const std::vector<CardModel>& Cards() const { return cards_; }
    const CardModel& At(int index) const { return cards_[static_cast<std::size_t>(index)]; }
    int SelectedCard1() const { return selected1_; }
    int SelectedCard2() const { return selected2_; }

private:
    void SetCardState(int index, CardModel::StateType s);
    void OpenAnimation(int index, bool showActiveSprite, bool completeEvent);
    void CardOpened(int index);
    void CheckPair();
    void Close(int index);
    void CloseAnimation(int index);
    void MatchCard(int index);
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(cards_.size()); }
    // Runs `action` `seconds` from now; bound to `card` (>= 0), it is dropped when that card starts anew.
    void After(double seconds, int card, std::function<void()> action);

    struct Timed {
        double at;
        long order;  // steps due at one instant run in the order they were set
        int card, generation;
        std::function<void()> action;
    };
    std::vector<CardModel> cards_;  // dealt (shuffled) order
    StateType state_ = StateType::ShowAnimation;
    int selected1_ = -1, selected2_ = -1;
    int hintCardsCount_ = 0;
    std::vector<Timed> timed_;
    double now_ = 0;
    long order_ = 0;
};

}  // namespace MiniGames::MemoryCards
