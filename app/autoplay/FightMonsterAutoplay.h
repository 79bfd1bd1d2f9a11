#pragma once
// The host's autoplay with --fight-monster: once the town has settled, the player taps the first living monster
// at its screen point through the touch feed, logs the monster window's line, presses its attack, and after the
// battle closes the rewards window, logging each step.
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"

class FightMonsterAutoplay : public AutoplayPlayer {
public:
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State { WaitTown, Release, WaitWindow, WaitRewards, Done };
    void Fail(const std::string& why);

    State state_ = State::WaitTown;
    int waitFrames_ = 0;
    std::string name_;
    autoplay::Finger finger_;
};
