/*
 * Runs a chain of steps in which one tap on the board moves the tutorial on and the tapped card is
 * handed over as the first of a pair. The shared base owns the tap subscription; each step drops
 * it on its first counted tap, before the following step starts its own. Steps 2 and 4 use the
 * remembered card and the new one to make the board show a match, then a mismatch. Step 4 goes on
 * from tap to mismatch to touch, with a separate listener for each. A last component, outside the
 * chain, finishes its stage during registration.
 */
#include "TargetTutorialMemoryCards.h"

#include "core/startup/InputEvents.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsGameActivator.h"
#include "minigames/memorycards/MemoryCardsGameController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialMemoryCards1, "TargetTutorialMemoryCards1");
QM_COMPONENT(TargetTutorialMemoryCards2, "TargetTutorialMemoryCards2");
QM_COMPONENT(TargetTutorialMemoryCards3, "TargetTutorialMemoryCards3");
QM_COMPONENT(TargetTutorialMemoryCards4, "TargetTutorialMemoryCards4");
QM_COMPONENT(TargetTutorialMemoryCardsGame, "TargetTutorialMemoryCardsGame");

using MiniGames::MemoryCards::Board;
using MiniGames::MemoryCards::MemoryCardsGame;

// ---- the shared tap listener

Board* TargetTutorialMemoryCardsStep::CurrentBoard() {
    auto* game = MemoryCardsGame::Current();
    return game ? game->Board() : nullptr;
}

bool TargetTutorialMemoryCardsStep::ListenToTaps() {
    // A repeated call keeps the existing listener; a second one would report each tap twice and
    // overwrite the connection needed to remove the first.
    if (tapping_) return true;
    auto* board = CurrentBoard();
    if (!board) {
        engine::Debug::LogWarning("Tutorial: " + Name + " has no memory-card board to wait on");
        return false;
    }
    // The board is remembered so that StopTaps removes the listener from the board it was added
    // to, even if another battle is current by then.
    board_ = board;
    tap_ = board->OnCardClick.Add([self = engine::Ref<TargetTutorialMemoryCardsStep>(this)](Card* card) {
        // A card the open-pair tool opened counts for no step.
        if (auto* step = self.Get(); step && card && !card->IsHinted()) step->OnCardTap(card);
    });
    tapping_ = true;
    return true;
}

void TargetTutorialMemoryCardsStep::StopTaps() {
    // The board may have been destroyed in the meantime; then only the step's own state is reset.
    if (auto* board = tapping_ ? board_.Get() : nullptr) board->OnCardClick.Remove(tap_);
    tapping_ = false;
    board_.Reset();
}

void TargetTutorialMemoryCardsStep::Finished() {
    TutorialController::Finish(Name);
    engine::Debug::Log("Tutorial: " + Name + " finished");
}

void TargetTutorialMemoryCardsStep::OnDestroyed() {
    StopTaps();
    TutorialTarget::OnDestroyed();
}

// ---- step 1

bool TargetTutorialMemoryCards1::StageOpen() const {
    const auto stage = TutorialController::FindByName(Name);
    return stage && !stage->Complete;
}

// The cards take taps only once they have fallen in; a board already past its wave has sent its event.
void TargetTutorialMemoryCards1::Start() {
    TutorialTarget::Start();
    if (ShouldBeDestroyed() || !StageOpen()) return;
    auto* board = CurrentBoard();
    if (!board) {
        engine::Debug::LogWarning("Tutorial: " + Name + " has no memory-card board to wait on");
        return;
    }
    if (board->State() != Board::StateType::ShowAnimation) {
        Launch(Tutorial());
        return;
    }
    waveBoard_ = board;
    wave_ = board->OnShowAnimationFinished.Add([self = engine::Ref<TargetTutorialMemoryCards1>(this)] {
        if (auto* step = self.Get()) {
            step->StopWave();
            step->Launch(step->Tutorial());
        }
    });
    waitingWave_ = true;
}

void TargetTutorialMemoryCards1::Launch(const Stage& stage) {
    // Ends the wait for the wave here too, so that a launch from elsewhere during the wait is not
    // followed by a second one when the cards have fallen in.
    StopWave();
    TutorialTarget::Launch(stage);
    engine::Debug::Log("Tutorial: " + Name + " launched");
    ListenToTaps();
}

void TargetTutorialMemoryCards1::OnCardTap(Card* card) {
    StopTaps();
    Finished();
    // The tapped card becomes the first of the pair: if card A is tapped here and B next, step 2
    // calls SetTutorMatch(A, B).
    if (auto* next = NextTutorial.Get(this)) next->Activate(card);
}

void TargetTutorialMemoryCards1::StopWave() {
    if (auto* board = waitingWave_ ? waveBoard_.Get() : nullptr) board->OnShowAnimationFinished.Remove(wave_);
    waitingWave_ = false;
    waveBoard_.Reset();
}

void TargetTutorialMemoryCards1::OnDestroyed() {
    StopWave();
    TargetTutorialMemoryCardsStep::OnDestroyed();
}

// ---- step 2

void TargetTutorialMemoryCards2::Activate(Card* card) {
    // Stored before the launch, because Launch starts listening and OnCardTap reads this card.
    selectedCard = card;
    Launch(Tutorial());
}

void TargetTutorialMemoryCards2::Launch(const Stage& stage) {
    TutorialTarget::Launch(stage);
    engine::Debug::Log("Tutorial: " + Name + " launched");
    ListenToTaps();
}

// Called while the tapped card is still closed: the swap shows before it turns.
void TargetTutorialMemoryCards2::OnCardTap(Card* card) {
    // Read before StopTaps, which clears the remembered board.
    auto* board = ListenedBoard();
    StopTaps();
    // A failed rig is only logged; the stage still finishes and the chain goes on, so the player
    // is not held up.
    if (board && !board->SetTutorMatch(selectedCard.Get(), card))
        engine::Debug::LogWarning("Tutorial: " + Name + " found no twin to rig the match with");
    Finished();
    if (auto* next = NextTutorial.Get(this)) next->Launch(next->Tutorial());
}

// ---- step 3

void TargetTutorialMemoryCards3::Launch(const Stage& stage) {
    TutorialTarget::Launch(stage);
    engine::Debug::Log("Tutorial: " + Name + " launched");
    ListenToTaps();
}

void TargetTutorialMemoryCards3::OnCardTap(Card* card) {
    StopTaps();
    Finished();
    // This step rigs nothing itself: its card is the first of the pair that step 4 turns into a
    // mismatch.
    if (auto* next = NextTutorial.Get(this)) next->Activate(card);
}

// ---- step 4

void TargetTutorialMemoryCards4::Activate(Card* card) {
    selectedCard = card;
    // Without a board there is no mismatch to wait for either, so the step stays idle.
    if (!ListenToTaps()) return;
    // A second Activate replaces the remembered card but adds no second mismatch listener.
    if (mismatching_) return;
    auto* board = ListenedBoard();
    mismatchBoard_ = board;
    // Added before the second tap, so the mismatch that tap causes cannot be missed.
    mismatch_ = board->OnMismatch.Add([self = engine::Ref<TargetTutorialMemoryCards4>(this)] {
        if (auto* step = self.Get()) step->OnMismatch();
    });
    mismatching_ = true;
}

void TargetTutorialMemoryCards4::OnCardTap(Card* card) {
    auto* board = ListenedBoard();
    StopTaps();
    // The stage is neither launched nor finished here, unlike in the steps before: that waits for
    // OnMismatch. If the rig fails, the listener stays, and a later mismatch on this board
    // launches the stage.
    if (board && !board->SetTutorMismatch(selectedCard.Get(), card))
        engine::Debug::LogWarning("Tutorial: " + Name + " found no other picture to rig the mismatch with");
}

void TargetTutorialMemoryCards4::OnMismatch() {
    // One mismatch is enough; with the listener left in place, each later one would launch the
    // stage again.
    StopMismatch();
    Launch(Tutorial());
}

void TargetTutorialMemoryCards4::Launch(const Stage& stage) {
    TutorialTarget::Launch(stage);
    engine::Debug::Log("Tutorial: " + Name + " launched");
    if (touching_) return;
    InputEvents::OnTouchStarted.Add(this, &TargetTutorialMemoryCards4::OnTouch);
    touching_ = true;
}

void TargetTutorialMemoryCards4::OnTouch(int, engine::Vector2, engine::GameObject*) {
    // Removed before the finish, so one touch ends the stage and the next does not repeat it.
    InputEvents::OnTouchStarted.Remove(this, &TargetTutorialMemoryCards4::OnTouch);
    touching_ = false;
    Finished();
    LaunchNext();
}

void TargetTutorialMemoryCards4::StopMismatch() {
    if (auto* board = mismatching_ ? mismatchBoard_.Get() : nullptr) board->OnMismatch.Remove(mismatch_);
    mismatching_ = false;
    mismatchBoard_.Reset();
}

void TargetTutorialMemoryCards4::OnDestroyed() {
    StopMismatch();
    // This event does not belong to the board and outlives the step, and the listener is bound to
    // the raw object, so leaving it would call into a destroyed step at the next touch.
    if (touching_) InputEvents::OnTouchStarted.Remove(this, &TargetTutorialMemoryCards4::OnTouch);
    touching_ = false;
    TargetTutorialMemoryCardsStep::OnDestroyed();
}

// ---- the battle's own stage

void TargetTutorialMemoryCardsGame::OnCreate() {}

void TargetTutorialMemoryCardsGame::Start() {
    // The base's OnCreate does the registration that leads to Init, so it has to run before the
    // base's Start.
    TutorialTarget::OnCreate();
    TutorialTarget::Start();
}

bool TargetTutorialMemoryCardsGame::Init() {
    auto* controller = MiniGames::MemoryCards::MemoryCardsGameController::Instance();
    // Returning false leaves the stage untouched, neither launched nor completed.
    if (!controller || !controller->Activator()) return false;
    const auto stage = Tutorial();
    Launch(stage);
    MakeComplete(stage);
    engine::Debug::Log("Tutorial: " + Name + " completed");
    return true;
}

void TargetTutorialMemoryCards4::Describe(engine::Schema<TargetTutorialMemoryCards4>& s) { s.Base<TutorialTarget>(); }

void TargetTutorialMemoryCards3::Describe(engine::Schema<TargetTutorialMemoryCards3>& s) {
    // The link to the following step is a described field; where it is unset, OnCardTap still
    // finishes its own stage and hands nothing on.
    s.Base<TutorialTarget>().Field("NextTutorial", &TargetTutorialMemoryCards3::NextTutorial);
}

void TargetTutorialMemoryCards2::Describe(engine::Schema<TargetTutorialMemoryCards2>& s) {
    s.Base<TutorialTarget>().Field("NextTutorial", &TargetTutorialMemoryCards2::NextTutorial);
}

void TargetTutorialMemoryCards1::Describe(engine::Schema<TargetTutorialMemoryCards1>& s) {
    s.Base<TutorialTarget>().Field("NextTutorial", &TargetTutorialMemoryCards1::NextTutorial);
}

void TargetTutorialMemoryCardsGame::Describe(engine::Schema<TargetTutorialMemoryCardsGame>& s) {
    s.Base<TutorialTarget>();
}
