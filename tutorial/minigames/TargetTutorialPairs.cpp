/*
 * Runs two tutorial steps for the pairs game, linked by a reference from the first to the second.
 * The first launches its stage as its object starts and ends it at the next touch, then activates
 * the second. The second sleeps until activated, subscribes to the running play, and launches its
 * stage when that play reports a blocked selection. In both, a flag mirrors the touch
 * subscription, so that whichever comes first, the touch or the destruction of the step, removes
 * the handler once.
 */
#include "TargetTutorialPairs.h"

#include "core/startup/InputEvents.h"
#include "minigames/pairs/PairsGame.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialPairs1, "TargetTutorialPairs1");
QM_COMPONENT(TargetTutorialPairs2, "TargetTutorialPairs2");

// ---- step 1

void TargetTutorialPairs1::Start() {
    TutorialTarget::Start();
    if (ShouldBeDestroyed() || TutorialController::IsComplete(Name)) return;
    Launch(Tutorial());
    engine::Debug::Log("Tutorial: " + Name + " launched");
    InputEvents::OnTouchStarted.Add(this, &TargetTutorialPairs1::OnTouch);
    touching_ = true;
}

void TargetTutorialPairs1::OnTouch(int, engine::Vector2, engine::GameObject*) {
    InputEvents::OnTouchStarted.Remove(this, &TargetTutorialPairs1::OnTouch);
    touching_ = false;
    TutorialController::Finish(Name);
    engine::Debug::Log("Tutorial: " + Name + " finished");
    if (auto* next = NextTutorial.Get(this)) next->Activate();
}

void TargetTutorialPairs1::OnDestroyed() {
    if (touching_) InputEvents::OnTouchStarted.Remove(this, &TargetTutorialPairs1::OnTouch);
    touching_ = false;
    TutorialTarget::OnDestroyed();
}

// ---- step 2

void TargetTutorialPairs2::Activate() {
    // A second subscription would overwrite blocked_ and leave the first connection with no way to
    // remove it.
    if (waiting_ || TutorialController::IsComplete(Name)) return;
    game_ = MiniGames::Pairs::PairsGame::Current();
    if (!game_) {
        engine::Debug::LogWarning("Tutorial: " + Name + " has no pairs play to wait on");
        return;
    }
    // game_ is a raw pointer, so the weak token tells later whether the play behind it still
    // lives.
    gameToken_ = game_->LifeToken();
    blocked_ = game_->OnBlockedSelected.Add([self = engine::Ref<TargetTutorialPairs2>(this)] {
        if (auto* step = self.Get()) step->OnBlockedSelected();
    });
    waiting_ = true;
}

void TargetTutorialPairs2::OnBlockedSelected() {
    // Dropped before the launch, so that further blocked selections do not launch the stage again.
    Unsubscribe();
    Launch(Tutorial());
    engine::Debug::Log("Tutorial: " + Name + " launched");
    InputEvents::OnTouchStarted.Add(this, &TargetTutorialPairs2::OnTouch);
    touching_ = true;
}

void TargetTutorialPairs2::OnTouch(int, engine::Vector2, engine::GameObject*) {
    InputEvents::OnTouchStarted.Remove(this, &TargetTutorialPairs2::OnTouch);
    touching_ = false;
    TutorialController::Finish(Name);
    engine::Debug::Log("Tutorial: " + Name + " finished");
}

void TargetTutorialPairs2::Unsubscribe() {
    // With the token expired the pointer is not touched; the fields are cleared all the same,
    // which makes a repeated call harmless.
    if (waiting_ && !gameToken_.expired() && game_) game_->OnBlockedSelected.Remove(blocked_);
    waiting_ = false;
    game_ = nullptr;
}

void TargetTutorialPairs2::OnDestroyed() {
    Unsubscribe();
    if (touching_) InputEvents::OnTouchStarted.Remove(this, &TargetTutorialPairs2::OnTouch);
    touching_ = false;
    TutorialTarget::OnDestroyed();
}

void TargetTutorialPairs2::Describe(engine::Schema<TargetTutorialPairs2>& s) { s.Base<TutorialTarget>(); }

void TargetTutorialPairs1::Describe(engine::Schema<TargetTutorialPairs1>& s) {
    s.Base<TutorialTarget>().Field("NextTutorial", &TargetTutorialPairs1::NextTutorial);
}
