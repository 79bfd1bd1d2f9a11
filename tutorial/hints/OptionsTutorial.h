#pragma once
// A hint for players of level 6 and above: after 9 seconds without a touch, while no window beyond the initial
// ones is open, it shows its stage's arrow and message at the options button; the next touch that ends,
// wherever it lands, completes the stage.
#include <functional>
#include <memory>

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "tutorial/TutorialTarget.h"

class IdleStateMonitor;

class OptionsTutorial : public TutorialTarget {
public:
    static constexpr int startLevel = 6;        // the lowest player level that gets the hint
    static constexpr float delaySeconds = 9.f;  // seconds of scaled game time without a touch
    static constexpr const char* monitorId = "options_tutorial";

    // The player's level and whether a window beyond the initial ones is open; tests answer their own.
    static int PlayerLevel();
    static bool WindowBeyondTheInitialOnes();
    static inline std::function<int()> playerLevel;
    static inline std::function<bool()> windowOpen;

    OptionsTutorial();
    ~OptionsTutorial() override;
    // Refused below startLevel (the step goes and its stage stays open); otherwise the idle wait starts.
    bool Init() override;
    // Shows the hint once the idle span has passed; a launch before that (the scene's executer) waits for it.
    void Launch(const Stage& stage) override;
    // Whether the idle wait runs; false once the hint shows.
    bool Waiting() const;

    static void Describe(engine::Schema<OptionsTutorial>& s);

protected:
    void OnDestroyed() override;

private:
    void OnIdle(const std::string& id);
    void FinishTutorial(int fingerId, bool outOfScreen, engine::Vector2 position, engine::GameObject* lastObject);

    std::unique_ptr<IdleStateMonitor> monitor_;
    engine::Connection idle_{};
    bool waitingForTouch_ = false;
    bool quiet_ = false;  // the idle span has passed with no window open
    bool shown_ = false;
};
