/*
 * Leads from the dismissal of one quest to a hint on a button through a chain of waits. Init
 * subscribes to the dismissal; a frame after it the open windows are checked, then the drops in
 * flight, and LaunchThis shows the hint. The window and drop waits both end in LaunchThis, which
 * goes through its own checks from the top. What is still subscribed is tracked by
 * questDismissed_, windowWatch_ and pressed_, and OnDestroyed drops whatever is left.
 */
#include "PlayButtonTutorial.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/GameController.h"
#include "player/drops/DropController.h"
#include "quests/QuestModel.h"
#include "scene/InputHelper.h"
#include "tutorial/hints/OptionsTutorial.h"

QM_COMPONENT(PlayButtonTutorial, "PlayButtonTutorial");

namespace {
bool DropsInFlight() {
    auto* drops = DropController::Instance();
    return drops && drops->HasActiveDrops();
}
}  // namespace

// False also when there is no game controller, no such quest or a record of another type, so a
// false result does not prove that the quest is still open.
bool PlayButtonTutorial::QuestDismissed() const {
    auto* game = GameController::IsExists() ? GameController::Instance() : nullptr;
    const auto quest = game ? game->GetQuest(QuestName) : nullptr;
    const auto* data = dynamic_cast<const QuestModel::QuestData*>(quest.get());
    return data && data->State == QuestModel::QuestState::Dismissed;
}

bool PlayButtonTutorial::Init() {
    auto* game = GameController::IsExists() ? GameController::Instance() : nullptr;
    if (!game || !game->GetQuest(QuestName) || QuestDismissed()) {
        engine::Debug::LogWarning("Tutorial: " + Name + " has no quest |" + QuestName + "| to wait for");
        return true;
    }
    // The callback holds a Ref and checks it, so a dismissal reported when the step is gone does
    // nothing.
    questDismissed_ =
        game->OnQuestDismissed.Add([self = engine::Ref<PlayButtonTutorial>(this)](std::shared_ptr<IQuestRecord> quest) {
            if (auto* step = self.Get()) step->OnQuestDismissed(std::move(quest));
        });
    return true;
}

void PlayButtonTutorial::OnQuestDismissed(std::shared_ptr<IQuestRecord> quest) {
    // The event reports other quests too; only the one named in QuestName counts.
    if (!quest || quest->QuestName() != QuestName) return;
    StartRoutine(AfterAFrame());
}

engine::Routine PlayButtonTutorial::AfterAFrame() {
    co_await engine::NextFrame{};
    if (!OptionsTutorial::WindowBeyondTheInitialOnes()) {
        // With a window open the launch is left to OnWindowClosed. The flag keeps a second
        // dismissal from subscribing the same method twice.
        LaunchThis();
    } else if (!windowWatch_) {
        WindowsManager::OnWindowClosed.Add(this, &PlayButtonTutorial::OnWindowClosed);
        windowWatch_ = true;
    }
}

void PlayButtonTutorial::OnWindowClosed(ViewController*) {
    // Checked a frame later: the closing window is still counted while it closes.
    StartRoutine([](PlayButtonTutorial* self) -> engine::Routine {
        co_await engine::NextFrame{};
        // Two windows closing in one frame start two of these routines: the first to pass clears
        // windowWatch_ and launches, the second finds it false and stops. While another window is
        // still open the watch stays on for the next closing.
        if (OptionsTutorial::WindowBeyondTheInitialOnes() || !self->windowWatch_) co_return;
        WindowsManager::OnWindowClosed.Remove(self, &PlayButtonTutorial::OnWindowClosed);
        self->windowWatch_ = false;
        self->LaunchThis();
    }(this));
}

void PlayButtonTutorial::LaunchThis() {
    if (Active) return;
    // WaitForDrops calls back into this method, so Active is tested again once the drops have
    // landed.
    if (DropsInFlight()) {
        StartRoutine(WaitForDrops());
        return;
    }
    // Read again here because the waits for windows and drops can last many frames after the
    // dismissal.
    if (!QuestDismissed()) return;
    TutorialTarget::Launch(Tutorial());
    StopWaitingForQuest();
    engine::Debug::Log("Tutorial: " + Name + " launched");
    auto* button = playButton.Get(this);
    if (!button) {
        engine::Debug::LogError("Tutorial: " + Name + " has no play button");
        return;
    }
    // One press: the callback takes itself off the click list.
    pressed_ = button->onClick.Add([self = engine::Ref<PlayButtonTutorial>(this)] {
        auto* step = self.Get();
        if (!step) return;
        if (auto* b = step->playButton.Get(step)) b->onClick.Remove(step->pressed_);
        // Emptied so that OnDestroyed does not try to remove the callback a second time.
        step->pressed_ = {};
        step->Finish(step->Tutorial());
        engine::Debug::Log("Tutorial: " + step->Name + " finished");
    });
}

engine::Routine PlayButtonTutorial::WaitForDrops() {
    InputHelper::SwitchOFF();
    while (DropsInFlight()) co_await engine::NextFrame{};
    InputHelper::SwitchON();
    LaunchThis();
}

void PlayButtonTutorial::StopWaitingForQuest() {
    if (!questDismissed_) return;
    // At teardown the controller may have gone first; then only the handle is cleared.
    if (GameController::IsExists()) GameController::Instance()->OnQuestDismissed.Remove(questDismissed_);
    questDismissed_ = {};
}

void PlayButtonTutorial::OnDestroyed() {
    // This subscription is known by object and method and has no Connection, so windowWatch_ alone
    // tells whether there is one to remove.
    if (windowWatch_) WindowsManager::OnWindowClosed.Remove(this, &PlayButtonTutorial::OnWindowClosed);
    windowWatch_ = false;
    if (auto* button = playButton.Get(this); button && pressed_) button->onClick.Remove(pressed_);
    StopWaitingForQuest();
    TutorialTarget::OnDestroyed();
}

void PlayButtonTutorial::Describe(engine::Schema<PlayButtonTutorial>& s) {
    s.Base<TutorialTarget>()
        .Field("QuestName", &PlayButtonTutorial::QuestName)
        .Field("playButton", &PlayButtonTutorial::playButton);
}
