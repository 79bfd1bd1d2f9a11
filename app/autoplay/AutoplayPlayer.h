#pragma once
// One player of the host's autoplay: from the town it starts its location's play, plays it with one step
// per frame through the touch feed, logs each milestone and ends back in the town.
class AutoplayPlayer {
public:
    virtual ~AutoplayPlayer() = default;
    // Called once per frame after the frame ran.
    virtual void Tick() = 0;
    virtual bool Done() const = 0;
};
