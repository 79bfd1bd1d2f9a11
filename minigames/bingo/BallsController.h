#pragma once
// Launches the bingo balls in turn, one every BallTimeInteraval / speed seconds of its own unpaused clock,
// from the end of the first frame. While the second tutorial step is live it waits instead: the step asks for
// the single tutorial ball, and the regular draw starts once the tutorial cell is marked.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace MiniGames::Bingo {

class Ball;
class BingoTutorialStep;

class BallsController : public SceneBehaviourEx {
public:
    float BallTimeInteraval = 2.f;  // seconds between two balls at speed 1

    static BallsController* Instance() { return instance_; }

    void LaunchTutorialBall();
    void Pause();
    void UnPause();
    bool IsPaused() const { return isPaused; }
    bool IsLaunching() const { return launching_; }
    bool IsTutorialActive() const { return isTutorialActive; }
    const std::vector<engine::Ref<Ball>>& Balls() const { return balls; }
    Ball* TutorialBall() const { return tutorialBall.Get(); }

    static void Describe(engine::Schema<BallsController>& s);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartAtEndOfFrame();
    void StartLaunching();
    void LaunchNext();
    float Speed() const;
    float Interval() const;
    BingoTutorialStep* Tutorial() const;

    static inline BallsController* instance_ = nullptr;
    std::vector<engine::Ref<Ball>> balls;
    int ballIndex = 0;
    bool isTutorialActive = false, isPaused = false, launching_ = false;
    float clock_ = 0;
    engine::Ref<Ball> tutorialBall;
    BingoTutorialStep* tutorial = nullptr;
    bool waitingTutorial_ = false;
    engine::Connection ballStopped_{}, completed_{};
};

}  // namespace MiniGames::Bingo
