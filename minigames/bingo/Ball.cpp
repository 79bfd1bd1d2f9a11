/*
 * Runs one ball through its phases on a clock that Update advances only while the ball is not
 * paused. A normal launch goes from Rolling to Finishing to Idle, and the finished number then
 * moves to a pending list that counts down in any phase before the game is told. A tutorial launch
 * waits in TutorialStop, where a delayed call freezes the clip and raises an event, until
 * ResumeTutorialBall puts it into Rolling. The phase times are divided by the settings' speed, so
 * speed 2 halves them.
 */
#include "Ball.h"

#include "BingoGame.h"
#include "BingoGameController.h"
#include "ho/HOSounds.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

QM_COMPONENT(MiniGames::Bingo::Ball, "BingoBall");

namespace MiniGames::Bingo {

using engine::TweenEngine;

// The bands are 15 numbers wide, so 15 is still B and 16 is I. GetSpriteName and GetColor repeat
// the same limits and must change with them.
std::string Ball::GetLetter(int n) {
    if (n >= 1 && n <= 15) return "B";
    if (n >= 16 && n <= 30) return "I";
    if (n >= 31 && n <= 45) return "N";
    if (n >= 46 && n <= 60) return "G";
    if (n >= 61 && n <= 75) return "O";
    return {};
}

std::string Ball::GetSpriteName(int n) {
    if (n >= 1 && n <= 15) return "Ball1";
    if (n >= 16 && n <= 30) return "Ball2";
    if (n >= 31 && n <= 45) return "Ball3";
    if (n >= 46 && n <= 60) return "Ball4";
    // The last band uses Ball0, so the sprite's digit cannot be computed from the band's position.
    if (n >= 61 && n <= 75) return "Ball0";
    return {};
}

engine::Color Ball::GetColor(int n) {
    if (n >= 1 && n <= 15) return {0.6603774f, 0.1713243f, 0.1713243f, 1};
    if (n >= 16 && n <= 30) return {0.6981132f, 0.5189174f, 0.2074582f, 1};
    if (n >= 31 && n <= 45) return {0.1706123f, 0.509434f, 0.197014f, 1};
    if (n >= 46 && n <= 60) return {0.1682093f, 0.3329667f, 0.5660378f, 1};
    if (n >= 61 && n <= 75) return {0.2952118f, 0.2952118f, 0.5849056f, 1};
    return engine::Color::Black();
}

float Ball::Speed() const {
    auto* controller = BingoGameController::Instance();
    const auto settings = controller ? controller->Settings() : nullptr;
    // Other methods divide by this value, so the setting has to stay above zero.
    return settings ? settings->SpeedMultipler() : 1.f;
}

engine::ClipAnimator* Ball::Animator() const { return gameObject()->GetComponent<engine::ClipAnimator>(); }

void Ball::Awake() { gameObject()->SetActive(false); }

void Ball::Show(int n) {
    number = n;
    gameObject()->SetActive(true);
    if (auto* w = GetUIWidget()) w->SetAlpha(1);
    if (auto* l = label.Get(this)) l->SetText(std::to_string(n));
    if (auto* l = letterLabel.Get(this)) {
        l->SetText(GetLetter(n));
        l->SetColor(GetColor(n));
    }
    if (auto* s = sprite.Get(this)) {
        const std::string name = GetSpriteName(n);
        // A number outside 1 to 75 has no sprite name, and the ball keeps the sprite it had.
        if (!name.empty()) s->SetSpriteName(name);
    }
    if (auto* a = Animator()) {
        a->SetSpeed(Speed());
        a->Play(StateName);
    }
    HOSounds::Play("BallRollout");
}

void Ball::Launch() {
    auto* game = BingoGame::Current();
    isPaused = false;
    Show(game ? game->GetNumber() : 1);
    phase_ = Phase::Rolling;
    // Only the roll's clock restarts; pending_ is left alone, so numbers from earlier rolls still
    // run out on time.
    clock_ = 0;
}

void Ball::LaunchTutorialBall(int n) {
    // The caller chooses this number instead of taking it from GetNumber, so the game has to be
    // told of it.
    if (auto* game = BingoGame::Current()) game->AddNumber(n);
    isPaused = false;
    Show(n);
    phase_ = Phase::TutorialStop;
    clock_ = 0;
    // A stop call left from an earlier tutorial launch would freeze the new ball too early.
    if (tutorialCall_ >= 0) TweenEngine::cancel(tutorialCall_);
    tutorialCall_ =
        TweenEngine::delayedCall(gameObject(), TutorialStopTime / Speed(), [self = engine::Ref<Ball>(this)] {
            auto* b = self.Get();
            if (!b) return;
            // In TutorialStop, -1 means that the ball has come to its stop. UnPause relies on
            // this, so it is set before the event lets other code run.
            b->tutorialCall_ = -1;
            if (auto* a = b->Animator()) a->SetSpeed(0);
            b->OnTargetTutorialPosition.Raise();
        }).uniqueId();
}

void Ball::ResumeTutorialBall() {
    // If the ball is paused, the clip stays frozen, and UnPause gives it its speed later because
    // the phase is then Rolling.
    if (auto* a = Animator()) a->SetSpeed(isPaused ? 0 : Speed());
    phase_ = Phase::Rolling;
    clock_ = 0;
}

void Ball::Pause() {
    if (!gameObject()->activeSelf()) return;
    if (auto* a = Animator()) a->SetSpeed(0);
    isPaused = true;
}

void Ball::UnPause() {
    if (!gameObject()->activeSelf()) return;
    // The tutorial ball stands until its cell is marked.
    const bool standing = phase_ == Phase::TutorialStop && tutorialCall_ < 0;
    if (auto* a = Animator(); a && !standing) a->SetSpeed(Speed());
    isPaused = false;
}

void Ball::Update() {
    if (!isPaused) Advance(engine::Time::deltaTime());
}

void Ball::Advance(float seconds) {
    const float speed = Speed();
    std::vector<Pending> fresh;
    if (phase_ == Phase::Rolling || phase_ == Phase::Finishing) {
        clock_ += seconds;
        if (phase_ == Phase::Rolling && clock_ >= RollAwayTime / speed) {
            // The overrun is carried into the next phase: at speed 1, a clock of 10.75 leaves 0.05
            // s already spent in Finishing.
            clock_ -= RollAwayTime / speed;
            phase_ = Phase::Finishing;
            HOSounds::Play("BallRollAway");
        }
        // This is a second test and not an else, so one long step can pass both phases. At speed
        // 1, a step of 13 s from the launch leaves 2.3 s, which is past the 2 s finish as well.
        if (phase_ == Phase::Finishing && clock_ >= FinishTime / speed) {
            phase_ = Phase::Idle;
            if (auto* a = Animator()) a->Stop();
            // This cancels the tweens of the whole object, a waiting tutorial stop among them, so
            // its id is cleared too.
            TweenEngine::cancel(gameObject());
            tutorialCall_ = -1;
            // The overrun shortens the wait: a clock of 2.3 at speed 1 gives 10 + 2 - 2.3 = 9.7 s.
            // The entry stays out of pending_ until the countdown below is done, or this step's
            // seconds would be taken off twice.
            fresh.push_back({TimeLeftTime / speed + FinishTime / speed - clock_, number});
            clock_ = 0;
        }
    }
    std::vector<int> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->left -= seconds;
        if (it->left <= 0) {
            due.push_back(it->number);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    pending_.insert(pending_.end(), fresh.begin(), fresh.end());
    // The game is called only after the loop over pending_, so nothing it does in return can
    // disturb the iteration.
    for (int n : due)
        if (auto* game = BingoGame::Current()) game->OnNumberTimeLeft(n);
}

void Ball::OnDestroy() { TweenEngine::cancel(gameObject()); }

}  // namespace MiniGames::Bingo

void MiniGames::Bingo::Ball::Describe(engine::Schema<Ball>& s) {
    s.Field("sprite", &Ball::sprite).Field("label", &Ball::label).Field("letterLabel", &Ball::letterLabel);
}
