#pragma once
// The base of every mini-game over the timed game base: the state machine Init -> Active -> GameWin or
// GameFail, the end by win or failure through the launcher after a delay, and the wrong-tap rule that
// blocks the scene behind a short pause window after too many wrong taps in a row.
#include <string>

#include "ho/LocationModel.h"
#include "ho/game/BaseGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class ViewController;

class MiniGame : public BaseGame {
public:
    enum class MiniGameState { Init = 0, Active = 1, GameWin = 2, GameFail = 3 };

    // Whether Start runs the game timer; a game not timed by the frame turns it off.
    bool AutoRunTimer = true;

    MiniGame() = default;
    ~MiniGame() override;

    MiniGameState State() const { return state; }
    // The enumerator's name of the game's kind ("Puzzle", ...).
    std::string Name() const;
    int FailureTapCounter() const { return failureTapCounter; }
    // The wrong-tap pause window while it exists.
    ViewController* BlockWindow() const { return blockWindow.Get(); }

    virtual ::MiniGameType MiniGameType() const = 0;
    // State Active, the visible windows counted as the baseline, the timer run when AutoRunTimer.
    virtual void Start();
    // Only from Active: the state changes at once and the launcher ends the play `showWindowDelay` seconds
    // later (scaled time), after the timer is paused. A second end is logged and ignored.
    virtual void GameWin(float showWindowDelay);
    virtual void GameFail(float showWindowDelay);
    // Wrong taps in a row that pause the play; the hidden-object settings' value (10) by default.
    virtual int FailureTapCounterMax() const;

    bool Playable() const override { return state == MiniGameState::Active; }
    void Dispose() override;

    void IncreaseFailCounter();
    void ZeroFailCounter() { failureTapCounter = 0; }
    void ShowFailurePauseWindow();
    void OnHideBlockWindow(ViewController* window);
    static void BlockScene();
    static void UnblockScene();
    // Time scale 0 and the timer paused; UnPause sets the scale back to 1.
    void InternalPauseGame();
    void InternalUnPauseGame();

    static const char* StateName(MiniGameState state);

protected:
    MiniGameState state = MiniGameState::Init;
    int failureTapCounter = 0;
    engine::Ref<ViewController> blockWindow;

private:
    void End(MiniGameState to, float delay);
    void TakeDownPlayWindows();
    engine::Connection blockHidden_{};
    int endCallId_ = -1;
};
