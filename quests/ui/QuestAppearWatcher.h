#pragma once
// The quest hint arrow of the town map: once the early tutorial is done, a few idle seconds after the map has
// loaded (or after a window closed, or after a press) an arrow points at a visible pad of the quest column,
// a new quest's first, and bobs sideways until the player touches the interface again. It sits in the main
// interface's template; nothing of it is saved.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIWidget.h"

class MainInterfaceViewController;
class QuestItem;
class Timer;

class QuestAppearWatcher : public SceneBehaviourEx {
public:
    static inline const std::string TimerName = "QuestHintArrow";
    // The stage after which the arrow may be shown.
    static inline const std::string GateStage = "Tutorial11";
    static constexpr float BobDistance = 50.f;
    static constexpr float BobSeconds = 1.f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float ReturnSeconds = 0.2f;

    float time = 5.f;  // idle seconds before the arrow shows
    std::shared_ptr<Timer> timer;
    engine::ui::ObjectRef<MainInterfaceViewController> MainInterface;
    engine::ui::ObjectRef<engine::ui::UIWidget> Arrow;
    engine::ui::ObjectRef<engine::ui::UIWidget> visibleArea;
    engine::Vector3 LocalArrowPosition{};
    engine::Vector3 DestinationLocalArrowPosition{};
    bool IsLaunchArrow = false;
    engine::Ref<ViewController> waitingForShow;

    // The map has loaded and its fade is gone: the watcher starts (once).
    void OnLevelLoaded();
    void StartTimer();
    void StopTimer();
    void FinishTimer();
    // The pad the arrow would point at now; null when none is visible.
    QuestItem* ChooseTarget() const;
    void LaunchArrow(QuestItem* pad);
    void StopArrow();
    // The watcher gave up for want of its arrow, visible area or main interface.
    bool Inactive() const { return broken_; }
    QuestItem* Target() const { return target_.Get(); }

    static void Describe(engine::Schema<QuestAppearWatcher>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    bool CheckParts();
    void ListenToInput();
    void OnPress(bool pressed);
    void OnTutorialCompleted(const std::string& stage);
    void OnWindowCreated(ViewController* window);
    void OnTutorialMessageShown();
    // The first window that animates both its show and its close; with `openOnly`, only when not hidden.
    ViewController* AnimatedWindow(bool openOnly) const;
    // Restarts the count when the window closes.
    void AwaitClose(ViewController* window);
    void StopAwaitingClose();
    void StopAwaitingShow();

    bool broken_ = false;
    bool levelSubscribed_ = false, tutorialSubscribed_ = false, pressSubscribed_ = false, windowsSubscribed_ = false;
    engine::Connection level_{}, tutorial_{}, press_{}, created_{};
    std::shared_ptr<ViewController::WindowEvent::EventType> awaitedClose_, awaitedShow_;
    engine::Connection awaitedCloseConn_{}, awaitedShowConn_{};
    engine::Ref<QuestItem> target_;
};
