/*
 * Drives the hint arrow as a chain of callbacks: level loaded, tutorial gate passed, countdown run
 * out, arrow launched. StartTimer begins a new countdown and first goes through StopTimer, which
 * also hides the arrow, so the two do not overlap. Where an animated window is in the way at
 * either end of the countdown, that window's close event starts the count afresh. The callbacks
 * hold a Ref and test it before use, and flags or shared event pointers record which subscriptions
 * OnDestroyed still has to give back.
 */
#include "quests/ui/QuestAppearWatcher.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/timers/Timer.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/layout/UIMath.h"
#include "player/PlayerHooks.h"
#include "quests/ui/QuestHintHooks.h"
#include "quests/ui/QuestItem.h"
#include "quests/ui/QuestsList.h"

namespace {
using Self = engine::Ref<QuestAppearWatcher>;
}

void QuestAppearWatcher::OnCreate() {
    SceneBehaviourEx::OnCreate();
    levelSubscribed_ = true;
    level_ = LevelsManager::OnLevelLoadedAndFadeWasHidden.Add([self = Self(this)] {
        if (auto* w = self.Get()) w->OnLevelLoaded();
    });
}

// Gathers the names of all absent parts, so that one log line tells the whole story: without arrow
// and area it ends in "no arrow visible area." Once broken_ is set, nothing here clears it.
bool QuestAppearWatcher::CheckParts() {
    std::string missing;
    if (!MainInterface.Get(this)) missing += " main interface";
    if (!Arrow.Get(this)) missing += " arrow";
    if (!visibleArea.Get(this)) missing += " visible area";
    if (missing.empty()) return true;
    broken_ = true;
    engine::Debug::LogError("QuestAppearWatcher " + gameObject()->name() + " is inactive: no" + missing + ".");
    return false;
}

void QuestAppearWatcher::OnLevelLoaded() {
    // Leaving the event at once makes this a single run. A second one would read the rest position
    // again, perhaps in mid-bob, and subscribe twice.
    if (levelSubscribed_) LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(level_);
    levelSubscribed_ = false;
    if (broken_ || !CheckParts()) return;
    auto* arrow = Arrow.Get(this);
    // The rest position is read before any tween has moved the arrow. LaunchArrow starts from it
    // and StopArrow returns to it; the bob's far end lies 50 units along x.
    LocalArrowPosition = arrow->transform()->localPosition();
    DestinationLocalArrowPosition = LocalArrowPosition + engine::Vector3{BobDistance, 0, 0};
    arrow->SetAlpha(0.f);  // hidden until first shown

    const auto complete =
        PlayerHooks::tutorialStageComplete ? PlayerHooks::tutorialStageComplete(GateStage) : std::optional<bool>();
    // An unset hook leaves the optional empty, which counts as not complete: the watcher then
    // waits for TutorialCompleted.
    if (complete.value_or(false)) {
        ListenToInput();
        // Input is already followed here, so with a tutorial running only this first countdown is
        // skipped. An unset hook counts as no tutorial running.
        if (!PlayerHooks::tutorialRunning || !PlayerHooks::tutorialRunning()) StartTimer();
        windowsSubscribed_ = true;
        created_ = WindowsManager::OnWindowCreated.Add([self = Self(this)](ViewController* window) {
            if (auto* w = self.Get()) w->OnWindowCreated(window);
        });
        return;
    }
    tutorialSubscribed_ = true;
    tutorial_ = PlayerHooks::TutorialCompleted.Add([self = Self(this)](const std::string& stage) {
        if (auto* w = self.Get()) w->OnTutorialCompleted(stage);
    });
}

void QuestAppearWatcher::OnTutorialCompleted(const std::string& stage) {
    if (stage != GateStage) return;
    if (tutorialSubscribed_) PlayerHooks::TutorialCompleted.Remove(tutorial_);
    tutorialSubscribed_ = false;
    ListenToInput();
    StartTimer();
}

void QuestAppearWatcher::ListenToInput() {
    // A second subscription would overwrite press_, and the first handler could then no longer be
    // removed.
    if (pressSubscribed_) return;
    pressSubscribed_ = true;
    press_ = engine::ui::UICamera::onPress.Add([self = Self(this)](engine::GameObject*, bool pressed) {
        if (auto* w = self.Get()) w->OnPress(pressed);
    });
}

void QuestAppearWatcher::OnPress(bool pressed) {
    if (pressed)
        StartTimer();
    else
        StopTimer();
}

// StartTimer asks with true and passes over a hidden window; FinishTimer asks with false, so even
// a hidden one holds the arrow back until it closes.
ViewController* QuestAppearWatcher::AnimatedWindow(bool openOnly) const {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm) return nullptr;
    for (auto* window : wm->GetAllWindows()) {
        if (!window || !window->AnimatedShow || !window->AnimatedClose) continue;
        // Only the first such window counts, open or not.
        const auto state = window->State();
        if (openOnly && (state == ViewController::WindowState::Hidden || state == ViewController::WindowState::None))
            return nullptr;
        return window;
    }
    return nullptr;
}

void QuestAppearWatcher::AwaitClose(ViewController* window) {
    StopAwaitingClose();
    // The shared pointer keeps the event itself alive, so the later Remove has a valid target even
    // if the window is gone by then.
    awaitedClose_ = window->OnWindowClosed.Share();
    awaitedCloseConn_ = awaitedClose_->Add([self = Self(this)](ViewController*) {
        if (auto* w = self.Get()) {
            // The old wait is dropped before StartTimer, which may find another window and store a
            // new wait; in the reverse order that new one would be lost.
            w->StopAwaitingClose();
            w->StartTimer();
        }
    });
}

void QuestAppearWatcher::StopAwaitingClose() {
    if (awaitedClose_) awaitedClose_->Remove(awaitedCloseConn_);
    awaitedClose_.reset();
}

void QuestAppearWatcher::StartTimer() {
    StopTimer();
    if (auto* window = AnimatedWindow(true)) {
        AwaitClose(window);
        return;
    }
    // With the map busy no countdown is left pending; a later StartTimer call has to begin it.
    if (QuestHintHooks::MapBusy()) return;
    timer = std::make_shared<Timer>(TimerName, time);
    timer->SetDontSave(true);
    timer->SetTickInterval(0);
    timer->OnTimerFinished.Add([self = Self(this)](Timer*) {
        if (auto* w = self.Get()) w->FinishTimer();
    });
    if (!timer->Start()) timer.reset();  // refused, or already run out (FinishTimer has run)
}

void QuestAppearWatcher::StopTimer() {
    // The member is emptied before Stop runs, so code reached from Stop finds no timer here.
    if (auto t = std::move(timer)) {
        timer.reset();
        t->Stop(false);
    }
    // Outside the if, because FinishTimer has already let go of the timer by the time an arrow is
    // showing.
    StopArrow();
}

void QuestAppearWatcher::FinishTimer() {
    timer.reset();
    // Asked again, as a window may have come up during the countdown.
    if (auto* window = AnimatedWindow(false)) {
        AwaitClose(window);
        return;
    }
    if (auto* pad = ChooseTarget()) LaunchArrow(pad);
}

QuestItem* QuestAppearWatcher::ChooseTarget() const {
    auto* main = MainInterface.Get(this);
    auto* area = visibleArea.Get(this);
    auto* columnObject = main ? main->questsList.Get(main) : nullptr;
    auto* column = columnObject ? columnObject->GetComponent<QuestsList>() : nullptr;
    if (!column || !area) return nullptr;
    // The area's bounds and the pads' centres are both taken in the area's own space, so they
    // compare directly.
    const auto bounds = area->CalculateBounds(area->transform());
    QuestItem* firstVisible = nullptr;
    QuestItem* lastNew = nullptr;
    for (const auto& ref : column->QuestAliases()) {
        auto* pad = ref.Get();
        if (!pad || !pad->gameObject()->activeInHierarchy()) continue;
        const auto c = engine::ui::uimath::CalculateRelativeWidgetBounds(area->transform(), pad->transform()).center;
        const auto lo = bounds.min(), hi = bounds.max();
        // The centre decides, edges included: in an area from -100 to 100 a pad centred at 100
        // counts and one at 101 does not, though part of it may still show.
        if (c.x < lo.x || c.x > hi.x || c.y < lo.y || c.y > hi.y) continue;
        if (!firstVisible) firstVisible = pad;
        // Overwritten on purpose: of visible pads New, InProgress, New the third wins, and with no
        // New one the first visible pad does.
        if (pad->Data && pad->Data->State == QuestModel::QuestState::New) lastNew = pad;
    }
    return lastNew ? lastNew : firstVisible;
}

void QuestAppearWatcher::LaunchArrow(QuestItem* pad) {
    auto* arrow = Arrow.Get(this);
    if (!arrow || !pad) return;
    // The watcher's own object moves to the pad while the arrow works in local coordinates, so the
    // two bob positions computed once serve every pad.
    transform()->SetPosition(pad->transform()->position());
    arrow->transform()->SetLocalPosition(LocalArrowPosition);
    Tweeners::TweenUIWidgetAlphaWithCancelation(arrow, 1.f, FadeSeconds);
    engine::TweenEngine::moveLocal(arrow->gameObject(), DestinationLocalArrowPosition, BobSeconds)
        .setEase(engine::EaseType::easeInOutSine)
        .setLoopPingPong();
    IsLaunchArrow = true;
    target_ = engine::Ref<QuestItem>(pad);
    engine::Debug::Log("Quest hint arrow shown at " + pad->gameObject()->name());
}

void QuestAppearWatcher::StopArrow() {
    // StopTimer comes here on each call; without this test each would start the fade and return
    // tweens again.
    if (!IsLaunchArrow) return;
    IsLaunchArrow = false;
    target_ = {};
    auto* arrow = Arrow.Get(this);
    if (!arrow) return;
    // Cancelling ends the looping bob and has to precede the return move, which it would otherwise
    // cancel too.
    engine::TweenEngine::cancel(arrow->gameObject());
    Tweeners::TweenUIWidgetAlpha(arrow, 0.f, FadeSeconds);
    engine::TweenEngine::moveLocal(arrow->gameObject(), LocalArrowPosition, ReturnSeconds)
        .setEase(engine::EaseType::linear);
    engine::Debug::Log("Quest hint arrow hidden");
}

void QuestAppearWatcher::OnWindowCreated(ViewController* window) {
    if (!dynamic_cast<TutorialMessageWindow*>(window)) return;
    StopAwaitingShow();
    waitingForShow = engine::Ref<ViewController>(window);
    // The arrow stays until the message is really shown, not merely created.
    awaitedShow_ = window->OnWindowWasShown.Share();
    awaitedShowConn_ = awaitedShow_->Add([self = Self(this)](ViewController*) {
        if (auto* w = self.Get()) w->OnTutorialMessageShown();
    });
}

void QuestAppearWatcher::OnTutorialMessageShown() {
    StopAwaitingShow();
    StopTimer();
}

void QuestAppearWatcher::StopAwaitingShow() {
    if (awaitedShow_) awaitedShow_->Remove(awaitedShowConn_);
    awaitedShow_.reset();
    waitingForShow = {};
}

void QuestAppearWatcher::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (tutorialSubscribed_) PlayerHooks::TutorialCompleted.Remove(tutorial_);
    if (levelSubscribed_) LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(level_);
    if (windowsSubscribed_) WindowsManager::OnWindowCreated.Remove(created_);
    if (pressSubscribed_) engine::ui::UICamera::onPress.Remove(press_);
    tutorialSubscribed_ = levelSubscribed_ = windowsSubscribed_ = pressSubscribed_ = false;
    StopAwaitingShow();
    StopAwaitingClose();
    // StopTimer is not used here, since its StopArrow would start new tweens on the arrow during
    // destruction.
    if (auto t = std::move(timer)) t->Stop(false);
    IsLaunchArrow = false;
}

QM_COMPONENT(QuestAppearWatcher, "QuestAppearWatcher");

void QuestAppearWatcher::Describe(engine::Schema<QuestAppearWatcher>& s) {
    s.Field("time", &QuestAppearWatcher::time)
        .Field("MainInterface", &QuestAppearWatcher::MainInterface)
        .Field("Arrow", &QuestAppearWatcher::Arrow)
        .Field("visibleArea", &QuestAppearWatcher::visibleArea);
}
