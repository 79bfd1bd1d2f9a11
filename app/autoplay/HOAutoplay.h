#pragma once
// The host's autoplay beyond the town: from the town (a new player's avatar chosen first) it starts the
// location as the preview's start button does (mount, bundle and energy checks, energy taken, launch), taps every
// listed object at its screen point through the touch feed (after closing a mode's first-use message), presses
// one tool button that has items (after a hand-steered one, resting its next touch on the object), lets the complete
// window's progress end (logging the stars before and after), closes it (again once a double-reward video the first
// close started has ended) and ends back in the town.
// With screenshots on, the complete window's photo button is pressed first; the photo window is closed once it
// may, and "Autoplay: photo <w> x <h>" logged.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "AutoplayPlayer.h"
#include "AutoplaySupport.h"
#include "ModeMessageAutoplay.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

enum class WorldSide : int;

class HOGame;
class ViewController;
class HOObject;
class HOVisualObject;
struct HOCompleteWindowData;

class HOAutoplay : public AutoplayPlayer {
public:
    // The location played: "Locations." + name. A `seed` other than 0 seeds the game's random draws as the
    // location starts, so that the play (its things, mode, finds and score) is the same each time.
    explicit HOAutoplay(std::string location, int seed = 0);
    ~HOAutoplay() override;
    // The town is the current level and no level is loading.
    static bool InTown();
    // Called once per frame after the frame ran.
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }
    // Its finger is down: the next tick lifts it.
    bool Touching() const { return touching_; }
    // Deals with a mode's first-use message on screen; true while one is being closed.
    bool TickModeMessage() { return message_.Tick(); }
    // The complete window once it is on screen with its progress over, before the autoplay closes it; null
    // otherwise.
    ViewController* ShownCompleteWindow() const;
    // The play once it has started, until its win; null before and after.
    std::shared_ptr<HOGame> Playing() const { return state_ == State::Playing ? game_.lock() : nullptr; }
    // Who starts the play once the town has settled: without one the autoplay mounts and launches the location
    // itself; with one (the town map's player) it only waits for the play.
    void SetTownStarter(std::function<void()> starter) { townStarter_ = std::move(starter); }
    // Where a tap finds `obj` on the screen; false when no camera shows it.
    static bool ScreenPoint(const HOObject& obj, engine::Vector2& at);

private:
    enum class State { WaitTown, CheckingBundle, WaitPlay, Playing, WaitComplete, Photo, WaitBack, Done };
    void StartFromTown();
    void TapNext(HOGame& game);
    void OnFound(HOObject* obj);
    // Names the bulb's target and where it shows on the screen, as the spark sets off.
    static void OnBulbShot(HOVisualObject* target);
    // Logs each dash a falling letter leaves in a listed name, as the player sees it.
    void WatchFallenLetters(HOGame& game);
    // Presses the first tool button that has items, once a play, through the touch feed; false while
    // there is none to press.
    bool PressTool(HOGame& game);
    static bool PlainPlay();
    // The move areas of the running pendant's detector (screen pixels); null when none runs.
    static const std::map<WorldSide, engine::Vector2>* DetectorReach(HOGame& game);
    static bool InReach(const std::map<WorldSide, engine::Vector2>& areas, engine::Vector2 at);

    std::string location_;
    int seed_ = 0;
    State state_ = State::WaitTown;
    int waitFrames_ = 0;
    int taps_ = 0;
    std::map<int, int> dashes_;  // slot -> dashes shown in its name in the falling-letters panel
    bool panned_ = false;        // the camera was just moved to the next place
    bool touching_ = false;
    std::weak_ptr<HOGame> game_;
    engine::Connection found_{};
    int score_ = 0;
    engine::Vector2 last_{};
    engine::Ref<ViewController> complete_;
    engine::Connection videoEnded_{};
    bool toolPressed_ = false;
    // After a hand-steered tool is pressed the next touch on an object rests there this long, as a player resting
    // the lens would; seconds of game time.
    static constexpr float HoldSeconds = 1.5f;
    bool holdNext_ = false;
    float holdLeft_ = 0;
    std::string held_;  // the object under the held touch
    std::function<void()> townStarter_;
    std::function<ViewController*(const HOCompleteWindowData&)> madeCompleteWindow_;  // the hook this one wraps
    ModeMessageAutoplay message_;
    // The photo: the button pressed once, then the window waited for and closed.
    bool TryPhoto(ViewController& complete);
    void PhotoTick();
    bool photoTried_ = false;
    int photoFrames_ = 0;
    autoplay::Finger photoFinger_;
};
