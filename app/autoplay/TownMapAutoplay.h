#pragma once
// The host's autoplay on the town map: taps the sector that shows the location through the touch feed, waits for
// its location menu to open and taps the location's button, waits for the location's preview and presses its
// Start, so that the location starts as a player starts it (logged "Autoplay: sector <name>" at the tap); a sector of
// one location opens the preview without a menu. A location still locked by key items that are all
// held is unlocked first through the preview's unlock button (logged "Autoplay: unlocked <location>"). A quest window
// that opens in the town, before the play or after it, is read and closed first (logged "Autoplay: closed the quest
// window of <name>").
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class ViewController;
namespace engine {
class GameObject;
}

class TownMapAutoplay {
public:
    // The location to start: "Locations." + name.
    // Without `readQuestWindows` quest windows are left to the caller.
    explicit TownMapAutoplay(std::string location, bool readQuestWindows = true)
        : location_(std::move(location)), readQuestWindows_(readQuestWindows) {}
    // Begins with the next frame.
    void Start();
    // Called once per frame after the frame ran.
    void Tick();
    bool Done() const { return state_ == State::Done; }
    // Done without pressing Start: a step found nothing to tap (logged).
    bool Failed() const { return failed_; }
    // The names of the quests whose windows it closed, in order.
    const std::vector<std::string>& ClosedQuestWindows() const { return closedQuestWindows_; }

private:
    enum class State { Idle, TapSector, WaitMenu, TapButton, WaitPreview, PressUnlock, WaitUnlocked, PressStart, Done };
    // Presses at the point, or lifts the finger pressed last frame; true once lifted.
    bool Tap(engine::Vector2 at);
    void Fail(const std::string& why);
    // True while a quest window is on screen: it is closed through its button once fully shown.
    bool CloseQuestWindow();
    // Presses the object of the interface layer; false (nothing pressed) without a camera.
    bool TapInterface(engine::GameObject* target);

    std::string location_;
    bool readQuestWindows_;
    State state_ = State::Idle;
    bool failed_ = false;
    bool menuTapped_ = false;  // the location's button was tapped since the last tap on the sector
    bool touching_ = false;
    engine::Vector2 last_{};
    int waitFrames_ = 0;
    int settleFrames_ = 0;  // frames the shown preview waited for its leaderboard pane
    bool closing_ = false;
    engine::Ref<ViewController> closingWindow_;
    int closeWait_ = 0;
    int settle_ = 0;
    std::vector<std::string> closedQuestWindows_;
};
