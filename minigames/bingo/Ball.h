#pragma once
// One rolling ball of the bingo HUD. A launch shows the next number of the draw and plays the roll clip
// "Ball"; the ball's own clock (standing still while it is paused) times the roll-away sound, the end of the
// roll and, some seconds later, the missed-number pulse of its number. The tutorial ball stops halfway.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

namespace engine {
class ClipAnimator;
}
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

namespace MiniGames::Bingo {

class Ball : public SceneBehaviourEx {
public:
    static inline const std::string StateName = "Ball";
    static constexpr float RollAwayTime = 10.7f;  // seconds at speed 1 from the launch
    static constexpr float FinishTime = 2.f;      // seconds after the roll-away sound
    static constexpr float TimeLeftTime = 10.f;   // seconds after the finish
    static constexpr float TutorialStopTime = 2.f;

    engine::Event<> OnTargetTutorialPosition;

    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    engine::ui::ObjectRef<engine::ui::UILabel> label;
    engine::ui::ObjectRef<engine::ui::UILabel> letterLabel;

    void Launch();
    void LaunchTutorialBall(int number);
    void ResumeTutorialBall();
    void Pause();
    void UnPause();

    int Number() const { return number; }
    bool IsPaused() const { return isPaused; }
    bool IsRolling() const { return phase_ != Phase::Idle; }

    static std::string GetLetter(int number);
    static std::string GetSpriteName(int number);
    static engine::Color GetColor(int number);

    static void Describe(engine::Schema<Ball>& s);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Rolling, Finishing, TutorialStop };
    struct Pending {
        float left;  // unpaused seconds
        int number;
    };
    float Speed() const;
    void Show(int n);
    void Advance(float seconds);

    engine::ClipAnimator* Animator() const;
    int number = 0;
    bool isPaused = false;
    Phase phase_ = Phase::Idle;
    float clock_ = 0;  // unpaused seconds in the current phase
    int tutorialCall_ = -1;
    // Numbers whose missed-number time is still running; a relaunched ball keeps those of earlier rolls.
    std::vector<Pending> pending_;
};

}  // namespace MiniGames::Bingo
