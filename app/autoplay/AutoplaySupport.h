#pragma once
// What every player of the host's autoplay shares: where the game is, the avatar choice a new player's town
// opens with, the start of a location from the town as the preview's start button does it, the end window
// the launcher opens, and a finger that taps through the touch feed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/ViewController.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class BaseGame;
class LocationModel;
namespace engine {
class GameObject;
}
struct HOCompleteWindowData;

class AvatarSelectorViewController;

namespace autoplay {

// The level is current and none is loading.
bool InLevel(const std::string& name);
bool InTown();
// " (mix <s> s)": where in the sound mix a milestone logged now falls (what --audio-out has written).
std::string MixTime();
// A new player's town opens with the avatar choice, which keeps the town's drops waiting: the autoplay
// picks as a player would. True while the choice is still on screen.
bool ChooseAvatarWhenAsked();
// Presses (this call) or lifts (the next call) the selector's button at `path` through the touch feed; false
// when the button or the interface camera is missing.
bool TapAvatarLook(::AvatarSelectorViewController& selector, const std::string& path);
// Starts the location as a player does: taps the town map's sector holding it, the location's button in the
// sector's menu, and the preview's Start ("Autoplay: sector <name>" at the tap). Without such a sector, with the
// location above the player's level or past the menu's buttons, with a window over the town, or when a tap
// finds nothing to tap, it mounts the location, takes its energy and launches its level at once, as the
// preview's start button does; the hidden-object scenes' bundle is checked first. `started` gets whether the
// level change began, some frames later through the map. A `seed` other than 0 seeds the game's draws just
// before the launch.
void StartLocation(const std::string& location, bool checkBundle, int seed, std::function<void(bool started)> started);
// False: every start is direct (the screens tour, whose pictures are taken at set moments of the story).
inline bool startFromTheMap = true;

// Every window the window manager holds; none before the core exists.
std::vector<ViewController*> AllWindows();
// The first window of class T that is fully shown; null when none is.
template <class T>
T* VisibleWindow() {
    for (auto* w : AllWindows())
        if (auto* t = dynamic_cast<T*>(w); t && t->State() == ViewController::WindowState::Visible) return t;
    return nullptr;
}

// The first window of class T on screen (showing, fully shown or hiding) that `keep` accepts; null when none is.
template <class T>
T* OnScreenWindow(const std::function<bool(T&)>& keep = {}) {
    for (auto* w : AllWindows()) {
        auto* t = dynamic_cast<T*>(w);
        if (!t || (keep && !keep(*t))) continue;
        const auto s = t->State();
        if (s == ViewController::WindowState::Showing || s == ViewController::WindowState::Visible ||
            s == ViewController::WindowState::Hiding)
            return t;
    }
    return nullptr;
}

// Catches the complete window the launcher opens, for as long as it lives.
class CompleteWindowWatch {
public:
    CompleteWindowWatch();
    ~CompleteWindowWatch();
    CompleteWindowWatch(const CompleteWindowWatch&) = delete;
    CompleteWindowWatch& operator=(const CompleteWindowWatch&) = delete;
    // Frames (of 1/60 s) a shown window is looked at before it counts as seen: a player reads it first, and a
    // screenshot of the run can show it.
    static constexpr int LookFrames = 90;
    // Asked once a frame: the window once it has been fully shown for LookFrames frames; null before.
    ViewController* Visible();

private:
    int shownFrames_ = 0;
    std::shared_ptr<engine::Ref<ViewController>> window_ = std::make_shared<engine::Ref<ViewController>>();
    std::function<ViewController*(const HOCompleteWindowData&)> previous_;
};

// The frame of one mini-game play by a host player, around the player's own steps: it waits in the town (the
// avatar chosen, then a second's pause), starts the location as the preview's button does, and once the player
// says the play ended it closes the complete window with the line "Autoplay: won <location>, score <n>" and
// waits to be back in the town.
class PlayRun {
public:
    enum class Step { Town, Starting, Play, Complete, Back, Done };
    PlayRun(std::string location, int seed);
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;
    // One frame of the steps the run owns; the step after it (in Play the player acts).
    Step Tick();
    bool Done() const { return step_ == Step::Done; }
    // Frames since the current step began.
    int FramesInStep() const { return frames_; }
    // The play ended with `score`: the complete window next; `wonSuffix` follows the score on the won line.
    void Ended(int score, std::string wonSuffix = {});
    // Back to the town without the complete window (a play that could not go on).
    void Leave() { Go(Step::Back); }
    void Stop() { Go(Step::Done); }

private:
    void Go(Step step);

    std::string location_;
    int seed_ = 0;
    Step step_ = Step::Town;
    int frames_ = 0;
    int townFrames_ = 0;
    int score_ = 0;
    bool playingSaid_ = false;  // "Autoplay: playing <location>" logged
    std::string wonSuffix_;
    CompleteWindowWatch complete_;
};

// The screen point of an interface object; false without the object or the interface camera.
bool InterfacePoint(engine::GameObject* obj, engine::Vector2& at);

// One finger: a tap goes down in one frame and up in the next.
class Finger {
public:
    bool Down() const { return down_; }
    void Press(engine::Vector2 at);
    // Lifts a pressed finger; false when none was down.
    bool Release();

private:
    bool down_ = false;
    engine::Vector2 at_{};
};

// How many of the play's tool `path` are held; -1 while a tool runs or without the play's panel or counters.
int HeldTools(BaseGame& game, const std::string& path);
// Presses the play's button of the tool `path` when one is held, no tool runs and the button is on screen,
// and logs "Autoplay: pressed <path>, <n> held"; false otherwise.
bool PressToolButton(BaseGame& game, const std::string& path, Finger& finger);

// Closes the window on screen through its close button as a player does, one frame at a time. A press that
// has not closed the window within a second is made again, or, with `closeWhenMissed`, the window is closed
// directly; so is one without a button or interface camera.
class WindowCloser {
public:
    explicit WindowCloser(bool closeWhenMissed) : closeWhenMissed_(closeWhenMissed) {}
    // `window` is the one on screen, null when none is. True while busy with one: the other players wait.
    bool Tick(ViewController* window, engine::GameObject* closeButton);
    // True once, on the first frame without a window after a press (or a direct close).
    bool Closed();

private:
    Finger finger_;
    bool closeWhenMissed_;
    bool pressed_ = false;
    bool closed_ = false;
    int waited_ = 0;  // frames since the press
};

// Touches the button of the tutorial message on screen and logs "closed the tutorial message <id>"; false
// when none is fully shown.
bool CloseTutorialMessage(Finger& finger);

}  // namespace autoplay
