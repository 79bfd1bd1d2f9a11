#pragma once
// The host's autoplay on the town map: taps the sector that shows the location through the touch feed, waits for
// its location menu to open and taps the location's button, waits for the location's preview and presses its
// Start, so that the location starts as a player starts it.
#include <string>

#include "platform/base/Math.h"

class TownMapAutoplay {
public:
    // The location to start: "Locations." + name.
    explicit TownMapAutoplay(std::string location) : location_(std::move(location)) {}
    // Begins with the next frame.
    void Start();
    // Called once per frame after the frame ran.
    void Tick();
    bool Done() const { return state_ == State::Done; }

private:
    enum class State { Idle, TapSector, WaitMenu, TapButton, WaitPreview, PressStart, Done };
    // Presses at the point, or lifts the finger pressed last frame; true once lifted.
    bool Tap(engine::Vector2 at);
    void Fail(const std::string& why);

    std::string location_;
    State state_ = State::Idle;
    bool touching_ = false;
    engine::Vector2 last_{};
    int waitFrames_ = 0;
    int settleFrames_ = 0;  // frames the shown preview waited for its leaderboard pane
};
