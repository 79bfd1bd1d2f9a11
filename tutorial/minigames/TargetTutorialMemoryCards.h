#pragma once
// The memory-card battle's tutorial steps, on the battle's activator. Step 1 waits for the cards to fall in,
// then for a tap, and hands the tapped card to step 2, which rigs the next tap into a match. Step 3 waits for a
// tap and hands that card to step 4, which rigs the next tap into a mismatch, shows its message once the
// mismatch is seen and ends the tutorial at the next touch. A tap on a card the open-pair tool opened counts
// for no step. TargetTutorialMemoryCardsGame completes its stage as soon as a battle is built.
#include "minigames/memorycards/MemoryCardsTutorialStep.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "tutorial/TutorialTarget.h"

namespace MiniGames::MemoryCards {
class Board;
class Card;
}  // namespace MiniGames::MemoryCards

// What steps 1 to 4 share: the battle's board and one listener to its taps.
class TargetTutorialMemoryCardsStep : public TutorialTarget {
public:
    using Card = MiniGames::MemoryCards::Card;
    using TutorialTarget::TutorialTarget;

    bool Init() override { return true; }
    // The board of the battle in play; null outside one.
    static MiniGames::MemoryCards::Board* CurrentBoard();
    bool ListeningToTaps() const { return tapping_; }

protected:
    void OnDestroyed() override;
    // Calls OnCardTap with every tap on an unhinted card of the battle's board, until StopTaps; false
    // without a board (logged).
    bool ListenToTaps();
    void StopTaps();
    virtual void OnCardTap(Card* card) = 0;
    void Finished();
    MiniGames::MemoryCards::Board* ListenedBoard() const { return board_.Get(); }

private:
    engine::Ref<MiniGames::MemoryCards::Board> board_;
    engine::Connection tap_{};
    bool tapping_ = false;
};

class TargetTutorialMemoryCards4 : public TargetTutorialMemoryCardsStep {
public:
    engine::Ref<Card> selectedCard;

    TargetTutorialMemoryCards4() : TargetTutorialMemoryCardsStep("TargetTutorialMemoryCards4") {}
    // Waits for the second card of the pair begun on `card`, rigs it into a mismatch, and on the mismatch
    // launches this stage.
    void Activate(Card* card);
    // Shows the message and ends the stage at the next touch anywhere.
    void Launch(const Stage& stage) override;
    bool WaitingForTouch() const { return touching_; }

    static void Describe(engine::Schema<TargetTutorialMemoryCards4>& s);

protected:
    void OnDestroyed() override;
    void OnCardTap(Card* card) override;

private:
    void OnMismatch();
    void StopMismatch();
    void OnTouch(int, engine::Vector2, engine::GameObject*);
    engine::Ref<MiniGames::MemoryCards::Board> mismatchBoard_;
    engine::Connection mismatch_{};
    bool mismatching_ = false, touching_ = false;
};

class TargetTutorialMemoryCards3 : public TargetTutorialMemoryCardsStep {
public:
    engine::ui::ObjectRef<TargetTutorialMemoryCards4> NextTutorial;

    TargetTutorialMemoryCards3() : TargetTutorialMemoryCardsStep("TargetTutorialMemoryCards3") {}
    // Shows the stage and waits for a tap.
    void Launch(const Stage& stage) override;

    static void Describe(engine::Schema<TargetTutorialMemoryCards3>& s);

protected:
    void OnCardTap(Card* card) override;
};

class TargetTutorialMemoryCards2 : public TargetTutorialMemoryCardsStep {
public:
    engine::ui::ObjectRef<TutorialTarget> NextTutorial;  // launched with its own stage once the match is rigged
    engine::Ref<Card> selectedCard;

    TargetTutorialMemoryCards2() : TargetTutorialMemoryCardsStep("TargetTutorialMemoryCards2") {}
    // `selectedCard` = card, then the launch with this stage.
    void Activate(Card* card);
    // Shows the stage and waits for a tap.
    void Launch(const Stage& stage) override;

    static void Describe(engine::Schema<TargetTutorialMemoryCards2>& s);

protected:
    void OnCardTap(Card* card) override;
};

class TargetTutorialMemoryCards1 : public TargetTutorialMemoryCardsStep,
                                   public MiniGames::MemoryCards::MemoryCardsTutorialStep {
public:
    engine::ui::ObjectRef<TargetTutorialMemoryCards2> NextTutorial;

    TargetTutorialMemoryCards1() : TargetTutorialMemoryCardsStep("TargetTutorialMemoryCards1") {}
    // The stage is there and not complete: the battle plays the tutorial board.
    bool StageOpen() const override;
    // Shows the stage and waits for a tap.
    void Launch(const Stage& stage) override;
    bool WaitingForWave() const { return waitingWave_; }

    static void Describe(engine::Schema<TargetTutorialMemoryCards1>& s);

protected:
    void Start() override;
    void OnDestroyed() override;
    void OnCardTap(Card* card) override;

private:
    void StopWave();
    engine::Ref<MiniGames::MemoryCards::Board> waveBoard_;
    engine::Connection wave_{};
    bool waitingWave_ = false;
};

class TargetTutorialMemoryCardsGame : public TutorialTarget {
public:
    TargetTutorialMemoryCardsGame() : TutorialTarget("TargetTutorialMemoryCardsGame") {}
    // Without a memory-card battle being built, false; else the stage is launched and completed at once.
    bool Init() override;

    static void Describe(engine::Schema<TargetTutorialMemoryCardsGame>& s);

protected:
    // The registration waits for the object's start, when the battle has been built.
    void OnCreate() override;
    void Start() override;
};
