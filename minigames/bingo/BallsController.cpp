/*
 * Launches its child balls in a ring at a steady interval. Without an active tutorial, the routine
 * begun in Start calls StartLaunching, and from then on Update adds up time and calls LaunchNext.
 * With one, the draw waits for LaunchTutorialBall: the ball's stop event shows the step, and the
 * step's completion resumes the ball and starts the draw. Both ways share ballIndex, so the draw
 * goes on with the ball after the tutorial one.
 */
#include "BallsController.h"

#include "Ball.h"
#include "BingoGameController.h"
#include "BingoTutorialStep.h"
#include "CardCell.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

QM_COMPONENT(MiniGames::Bingo::BallsController, "BingoBallsController");

namespace MiniGames::Bingo {

float BallsController::Speed() const {
    auto* controller = BingoGameController::Instance();
    const auto settings = controller ? controller->Settings() : nullptr;
    return settings ? settings->SpeedMultipler() : 1.f;
}

// An interval of zero or less is replaced by 2 s, since the loop in Update would never end with
// it. At speed 1.25, 2 s becomes 1.6 s.
float BallsController::Interval() const { return (BallTimeInteraval > 0 ? BallTimeInteraval : 2.f) / Speed(); }

void BallsController::Awake() {
    instance_ = this;
    for (auto* b : gameObject()->GetComponentsInChildren<Ball>(true)) balls.emplace_back(b);
}

void BallsController::Start() { StartRoutine(StartAtEndOfFrame()); }

engine::Routine BallsController::StartAtEndOfFrame() {
    // The choice is put off to the end of the frame, which gives the tutorial step the first frame
    // to become active.
    co_await engine::WaitForEndOfFrame{};
    tutorial = BingoTutorialStep::Instance();
    isTutorialActive = tutorial && tutorial->IsActive();
    if (!isTutorialActive) StartLaunching();
}

BingoTutorialStep* BallsController::Tutorial() const {
    // The step may have gone with its stage; only the live instance is asked.
    return tutorial && tutorial == BingoTutorialStep::Instance() ? tutorial : nullptr;
}

void BallsController::StartLaunching() {
    // The tutorial's completion and its fallbacks all end here, so a draw already running must not
    // be restarted.
    if (launching_) return;
    launching_ = true;
    if (balls.empty()) {
        engine::Debug::LogError("Bingo: the ball launcher holds no balls; nothing is drawn");
        return;
    }
    clock_ = 0;
    // The first ball goes out at once; the interval counts only from the second.
    LaunchNext();
}

void BallsController::LaunchNext() {
    if (balls.empty()) return;
    ballIndex %= static_cast<int>(balls.size());
    // A ball that no longer exists still uses up its turn, and nothing rolls for that interval.
    if (auto* b = balls[static_cast<std::size_t>(ballIndex)].Get()) b->Launch();
    ballIndex = (ballIndex + 1) % static_cast<int>(balls.size());
}

void BallsController::Update() {
    if (!launching_ || isPaused || balls.empty()) return;
    clock_ += engine::Time::deltaTime();
    const float interval = Interval();
    // A slow frame can owe several balls: with a 2 s interval and a clock of 5, two are launched
    // and 1 s is kept.
    while (clock_ >= interval) {
        clock_ -= interval;
        LaunchNext();
    }
}

void BallsController::LaunchTutorialBall() {
    auto* step = Tutorial();
    CardCell* cell = step ? step->Cell() : nullptr;
    if (!step || !cell || balls.empty()) {
        engine::Debug::LogError("Bingo: no tutorial cell for the tutorial ball; the draw starts");
        StartLaunching();
        return;
    }
    ballIndex %= static_cast<int>(balls.size());
    Ball* ball = balls[static_cast<std::size_t>(ballIndex)].Get();
    ballIndex = (ballIndex + 1) % static_cast<int>(balls.size());
    if (!ball) {
        StartLaunching();
        return;
    }
    tutorialBall = ball;
    ball->OnTargetTutorialPosition.Remove(ballStopped_);
    ballStopped_ = ball->OnTargetTutorialPosition.Add([this] {
        if (auto* s = Tutorial()) s->ShowTutorial();
    });
    // The old handler goes first, because completed_ can hold only one connection and a second
    // call would leave two on the step.
    step->OnCompleted.Remove(completed_);
    completed_ = step->OnCompleted.Add([this] {
        if (auto* b = tutorialBall.Get()) b->ResumeTutorialBall();
        isTutorialActive = false;
        StartLaunching();
    });
    // The launch comes last, so both handlers are in place before the ball can reach its stop.
    ball->LaunchTutorialBall(cell->Number());
}

void BallsController::Pause() {
    for (auto& ref : balls)
        if (auto* b = ref.Get()) b->Pause();
    // clock_ keeps its value during the pause: stopped 1.5 s into a 2 s interval, the next ball
    // comes 0.5 s after UnPause.
    isPaused = true;
}

void BallsController::UnPause() {
    for (auto& ref : balls)
        if (auto* b = ref.Get()) b->UnPause();
    isPaused = false;
}

void BallsController::OnDestroy() {
    // Both handlers capture a bare this, so they are taken off a ball or step that may outlive the
    // controller.
    if (auto* b = tutorialBall.Get()) b->OnTargetTutorialPosition.Remove(ballStopped_);
    if (auto* s = Tutorial()) s->OnCompleted.Remove(completed_);
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace MiniGames::Bingo

void MiniGames::Bingo::BallsController::Describe(engine::Schema<BallsController>& s) {
    s.Field("BallTimeInteraval", &BallsController::BallTimeInteraval);
}
