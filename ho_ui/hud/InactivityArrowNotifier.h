#pragma once
// Points a tutorial arrow at a target its owner names after a time without touches, keeps it up for 3 s
// and waits again; a touch removes the arrow and the wait starts again once the last finger is lifted.
#include <functional>
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"

class Timer;
class TutorialArrowWindow;

class InactivityArrowNotifier : public SceneBehaviourEx {
public:
    using GetObject = std::function<engine::GameObject*()>;
    static inline const std::string TimerName = "InactivityTimer";
    static constexpr float ArrowSeconds = 3.f;

    std::shared_ptr<Timer> timer;
    float timeDuration = 5.f;  // seconds without a touch before the arrow shows
    engine::Ref<TutorialArrowWindow> arrow;
    bool needSpy = false;
    int tweenID = -1;
    GetObject getObject;

    void Init(GetObject target);
    void StartSpy();
    void StopSpy();
    void Stop() { StopSpy(); }
    void Restart();
    void Pause(bool pause);

protected:
    void OnDestroyed() override;

private:
    void StartTimer();
    void StopTimer();
    void CloseArrow();
    void ShowArrowForHint(Timer*);
    void OnTouch(int finger, engine::Vector2 position, engine::GameObject* pressed);
    void OnTouchEnded(int finger, bool nearEdge, engine::Vector2 position, engine::GameObject* hovered);
};
