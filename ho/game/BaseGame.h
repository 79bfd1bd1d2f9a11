#pragma once
// The common base of every timed play (the hidden-object game and the mini-games): the game timer and its
// text, the pause shared by several sources, the play's score bar, tools and HUD, and the additions undone
// with the play. The launcher holds the running play, ends it with EndGame and disposes it with its level.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class GameAddition;
class HOHintLayer;
class HOHintManager;
class HOMainPanelViewController;
class LocationModel;
class SceneAndGUIModifier;
class ScoreLayer;
class Timer;
class ViewController;

class BaseGame {
public:
    // A plain pointer to a play that answers null once the play is gone.
    class Link {
    public:
        Link() = default;
        Link(BaseGame* game) : game_(game), token_(game ? game->LifeToken() : std::weak_ptr<const int>()) {}  // NOLINT
        BaseGame* Get() const { return token_.expired() ? nullptr : game_; }

    private:
        BaseGame* game_ = nullptr;
        std::weak_ptr<const int> token_;
    };

    static inline const std::string GameTimerName = "GameTimer";
    // Seconds of an untimed play's clock; it starts again when it runs out.
    static constexpr float UntimedSeconds = 7200.f;

    engine::Event<Timer*, std::string> OnChangeTimerText;
    engine::Event<> OnTimerFinished;
    engine::Event<bool> OnGamePause;   // true: paused
    engine::Event<bool> OnPauseTimer;  // true: paused

    std::vector<int> PauseSetCalling;  // one entry per pause request not yet taken back
    engine::Ref<HOMainPanelViewController> MainPanelViewController;
    std::vector<std::shared_ptr<GameAddition>> GameAdditions;

    BaseGame();
    virtual ~BaseGame();
    BaseGame(const BaseGame&) = delete;
    BaseGame& operator=(const BaseGame&) = delete;

    // Expires with the play: windows that keep a plain pointer to it test this first.
    std::weak_ptr<const int> LifeToken() const { return life_; }
    const std::shared_ptr<ScoreLayer>& GetScoreLayer() const { return scoreLayer; }
    // Null when there is none or it was stopped.
    std::shared_ptr<Timer> GetTimer() const;
    const std::shared_ptr<HOHintLayer>& HintLayer() const { return hintLayer; }
    float LastTimeScale() const { return lastTimeScale; }
    std::shared_ptr<LocationModel> CurrentLocation() const;

    virtual std::shared_ptr<HOHintManager> HintManager() { return hintManager; }
    virtual bool Playable() const { return true; }
    virtual bool InAnimation() const { return false; }
    virtual bool IsComplete() const { return false; }
    // Resources path (no extension) of the PNG the win window shows; empty for the location's own picture.
    virtual std::string WinPicture() const { return {}; }
    // Seconds of the mounted location's current level; 0 (untimed) without a location.
    virtual float TimeAmount() const;
    // The shared pause request: the application's pause event and the in-play pause window.
    virtual void OnPause(bool pause);
    virtual void HintManagerOnHintFinished() {}
    virtual void PauseGame();
    virtual void ResumeGame();
    // False for an untimed play: the player's modifiers grant endless time or the level has no time.
    virtual bool IsTimeRemaining() const;
    // Starts the game timer, made first when there is none.
    virtual void RunTimer();
    virtual void CreateTimer(float seconds);
    // A timer that continues the old one with `seconds` left; the elapsed time carries on. Not started.
    virtual void ReCreateTimer(float seconds);
    virtual void StopTimer();
    virtual void PauseTimer();
    virtual void ResumeTimer();
    // The play continues with `seconds` more.
    virtual void AddTime(float seconds);
    virtual void OnChangeTime(Timer* timer);
    virtual void OnTimerFinishedFunction(Timer* timer);
    virtual void ApplyAdditions(const std::shared_ptr<SceneAndGUIModifier>& sceneAndGUIModifier) {}
    virtual void Dispose();
    virtual void EndGame();

    // Drops every listener of the timer text, time-up and pause events; the timer pause keeps its own.
    void ResetEvents();
    // A window of the play's own (its HUD, a message it opened): it goes with the play, with every window opened
    // under it, when the play takes its windows down.
    void TakeAlong(ViewController* window);
    void RaiseOnChangeTimerText(Timer* timer, const std::string& text) { OnChangeTimerText.Raise(timer, text); }
    void RaiseOnTimerFinished() { OnTimerFinished.Raise(); }
    void RaiseOnGamePause(bool pause) { OnGamePause.Raise(pause); }

    // "mm:ss" of whole minutes (not wrapped at 60) and seconds.
    static std::string TimeText(std::int64_t ms);

protected:
    void SetScoreLayer(std::shared_ptr<ScoreLayer> layer) { scoreLayer = std::move(layer); }
    void SetHintManager(std::shared_ptr<HOHintManager> manager) { hintManager = std::move(manager); }
    void SetHintLayer(std::shared_ptr<HOHintLayer> layer) { hintLayer = std::move(layer); }
    // Destroys the windows taken along, the given ones and every window opened under any of them. The windows
    // manager keeps windows across plays, so a window left behind would be drawn and updated in every later
    // frame.
    void TakeDownWindows(std::vector<engine::Ref<ViewController>> roots);

    std::shared_ptr<ScoreLayer> scoreLayer;
    std::shared_ptr<Timer> timer;
    std::shared_ptr<HOHintManager> hintManager;
    std::shared_ptr<HOHintLayer> hintLayer;
    float lastTimeScale = 1.f;

private:
    void HookTimer();
    std::vector<engine::Ref<ViewController>> ownWindows_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
