/*
 * Drives two steps that end on an event from elsewhere: a change of the player's experience, or a
 * click on a quest item. Each subscribes when its stage is launched, keeps the connection as the
 * sign that it is listening, and drops it on the event or on destruction. The handlers capture a
 * Ref and look the step up at call time, so a step that is gone is not called.
 */
#include "TargetTutorial10.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "quests/ui/QuestsList.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorial10_0, "TargetTutorial10_0");
QM_COMPONENT(TargetTutorial10, "TargetTutorial10");

// ---- TargetTutorial10_0

void TargetTutorial10_0::Launch(const Stage&) {
    // Launched again while listening, the step keeps its one subscription.
    if (experience_) return;
    const auto profile = PlayerController::Instance()->PlayerInfo();
    experience_ = profile->OnExperienceChanged.Add([self = engine::Ref<TargetTutorial10_0>(this)] {
        if (auto* step = self.Get()) step->OnExperienceChanged();
    });
}

void TargetTutorial10_0::OnExperienceChanged() {
    PlayerController::Instance()->PlayerInfo()->OnExperienceChanged.Remove(experience_);
    // Cleared so that OnDestroyed does not remove the connection a second time.
    experience_ = {};
    TutorialTarget::Finish(Tutorial());
    TutorialController::ExecuteCurrent();
}

void TargetTutorial10_0::OnDestroyed() {
    // The player controller may be gone before this step, so its existence is checked before
    // Instance is used.
    if (experience_ && PlayerController::IsExists())
        PlayerController::Instance()->PlayerInfo()->OnExperienceChanged.Remove(experience_);
    experience_ = {};
    TutorialTarget::OnDestroyed();
}

// ---- TargetTutorial10

void TargetTutorial10::Destroy() { engine::GameObject::Destroy(gameObject()); }

void TargetTutorial10::Launch(const Stage& stage) {
    if (!clicked_)
        clicked_ = QuestsList::OnQuestItemClicked.Add([self = engine::Ref<TargetTutorial10>(this)](QuestItem* item) {
            if (auto* step = self.Get()) step->Click(item);
        });
    // Runs on each launch, even when the click subscription is already in place.
    StartRoutine(ShowLater(stage));
}

// The stage is taken by value because the routine runs on after Launch has returned and its
// reference may have ended.
engine::Routine TargetTutorial10::ShowLater(Stage stage) {
    co_await engine::WaitFrames{2};
    TutorialTarget::Launch(stage);
    co_await engine::WaitFrames{8};
    InputHelper::SwitchON();
}

void TargetTutorial10::Click(QuestItem*) {
    // Stops first, so that a second click cannot complete the stages again.
    StopListening();
    const auto stage = Tutorial();
    // Reported complete twice, as the chain's analytics expect: once with the skipped stage, once finished.
    TutorialController::MakeComplete(stage);
    TutorialController::MakeComplete(SkippedStage);
    TutorialTarget::Finish(stage);
}

void TargetTutorial10::StopListening() {
    if (clicked_) QuestsList::OnQuestItemClicked.Remove(clicked_);
    clicked_ = {};
}

void TargetTutorial10::OnDestroyed() {
    StopListening();
    TutorialTarget::OnDestroyed();
}
