/*
 * Explains a control in a message while the play's timer stands still, and finishes the stage when
 * the message closes. On a tool button the step swaps the button's click list into its own onClick
 * and leaves one callback in its place; GiveClicksBack reverses this when the message closes or
 * the step is destroyed. TargetTutorialTime needs no press and opens its message a frame after
 * Init. Both go through ShowTutorialHintMessage, which reports back even when no window opened, so
 * a failed message still resumes the timer.
 */
#include "TargetTutorialHint.h"

#include <functional>
#include <memory>

#include "gui/tutorial/TutorialMessage.h"
#include "ho/game/BaseGame.h"
#include "ho/launch/UniversalController.h"
#include "ho/modes/NightAddition.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/widgets/UIButton.h"
#include "player/PlayerController.h"
#include "tutorial/opening/OpeningStages.h"

QM_COMPONENT(TargetTutorialHint, "TargetTutorialHint");
QM_COMPONENT(TargetTutorialNightHint, "TargetTutorialNightHint");
QM_COMPONENT(TargetTutorialTime, "TargetTutorialTime");

namespace {
BaseGame* TutorialHintPlay() {
    auto* launcher = UniversalController::IsExists() ? UniversalController::Instance() : nullptr;
    return launcher ? launcher->Game.get() : nullptr;
}

// Calls `closed` when the message window closes, or at once when none opened.
void ShowTutorialHintMessage(const std::string& step, const std::string& id, std::function<void()> closed) {
    auto* window = TutorialMessage::ShowWindow(TargetTutorialHint::MessageWindow, id);
    if (!window) {
        engine::Debug::LogError("Tutorial: " + step + " could not show its message " + id + "; it goes on without");
        closed();
        return;
    }
    // Makes closed run once however often the window reports its closing; it is held by shared_ptr
    // so that copies of the callback see the same flag.
    auto fired = std::make_shared<bool>(false);
    window->OnWindowClosed.Add([fired, closed = std::move(closed)](ViewController*) {
        if (*fired) return;
        *fired = true;
        closed();
    });
}
}  // namespace

// ---- TargetTutorialHint

bool TargetTutorialHint::Init() {
    button_ = GetComponent<engine::ui::UIButton>();
    if (!button_) {
        OpeningStages::CannotRun(*this, "its object has no tool button");
        return false;
    }
    // The swap keeps the button's callbacks whole and in one place, so a press now reaches only
    // what the step adds below.
    onClick.Swap(button_->onClick);
    holding_ = true;
    button_->onClick.Add([self = engine::Ref<TargetTutorialHint>(this)] {
        if (auto* step = self.Get()) step->OnFirstHintClick();
    });
    return true;
}

void TargetTutorialHint::OnFirstHintClick() {
    if (explaining_) return;
    const auto inventory = PlayerController::Instance()->Inventory();
    const auto entry = inventory ? inventory->GetInventoryItem(gameObject()->name()) : nullptr;
    // The step keeps holding the button here: a press at count 0 runs the button's own clicks, and
    // a later press at count 1 still gets the explanation.
    if (!entry || entry->Count == 0) {
        OldClick();
        return;
    }
    // Set before the message is shown: if no window opens, OnHintClose runs inside the call below
    // and clears the flag, and setting it afterwards would leave later presses ignored.
    explaining_ = true;
    if (auto* play = TutorialHintPlay()) play->PauseTimer();
    ShowTutorialHintMessage(Name, MessageId, [self = engine::Ref<TargetTutorialHint>(this)] {
        // Outside the check of the step, so the timer resumes even when the step went while the
        // message was open.
        if (auto* play = TutorialHintPlay()) play->ResumeTimer();
        if (auto* step = self.Get()) step->OnHintClose();
    });
}

void TargetTutorialHint::GiveClicksBack() {
    // A second pass would clear the button's own clicks, which are already back, and swap in an
    // empty list.
    if (!holding_) return;
    holding_ = false;
    if (!button_) return;
    button_->onClick.Clear();
    button_->onClick.Swap(onClick);
}

void TargetTutorialHint::OnHintClose() {
    explaining_ = false;
    // Must come before the Raise below, which would otherwise reach OnFirstHintClick and open the
    // message again.
    GiveClicksBack();
    if (button_) button_->onClick.Raise();  // the tool is used as the press asked
    TutorialTarget::Finish(Tutorial());
}

void TargetTutorialHint::OnDestroyed() {
    // The button may outlive the step (the stage was done): its own clicks go back.
    GiveClicksBack();
    TutorialTarget::OnDestroyed();
}

void TargetTutorialHint::Describe(engine::Schema<TargetTutorialHint>& s) {
    s.Base<TutorialTarget>().Field("MessageId", &TargetTutorialHint::MessageId);
}

// ---- TargetTutorialNightHint

bool TargetTutorialNightHint::Init() {
    auto* play = TutorialHintPlay();
    bool night = false;
    if (play)
        for (const auto& addition : play->GameAdditions)
            if (std::dynamic_pointer_cast<NightAddition>(addition)) night = true;
    // Without night mode the base Init is not called, so the button's clicks stay untouched.
    return night && TargetTutorialHint::Init();
}

// ---- TargetTutorialTime

bool TargetTutorialTime::Init() {
    auto* play = TutorialHintPlay();
    if (!play || !play->IsTimeRemaining()) return false;
    StartRoutine(LaunchNextFrame());
    return true;
}

engine::Routine TargetTutorialTime::LaunchNextFrame() {
    co_await engine::NextFrame{};
    TutorialTarget::Launch(Tutorial());
    // Paused before the message opens: a message that cannot open resumes the timer at once.
    if (auto* play = TutorialHintPlay()) play->PauseTimer();
    ShowTutorialHintMessage(Name, MessageId, [self = engine::Ref<TargetTutorialTime>(this)] {
        if (auto* play = TutorialHintPlay()) play->ResumeTimer();
        if (auto* step = self.Get()) step->Finish(step->Tutorial());
    });
}

void TargetTutorialTime::Finish(const Stage& stage) {
    // Finish can also be called while the message is still open, so the timer is resumed here too;
    // on the closing path this is the second resume.
    if (auto* play = TutorialHintPlay()) play->ResumeTimer();
    TutorialTarget::Finish(stage);
}
