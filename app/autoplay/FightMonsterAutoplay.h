#pragma once
// The host's autoplay with --fight-monster: once the town has settled, the player taps the first living monster
// at its screen point through the touch feed, logs the monster window's line, presses its attack, plays the
// memory-card battle with a good memory (a known twin, else an unseen card), tapping the cards through the
// touch feed too, and back on the map closes the rewards window, logging each step. A monster beaten in an
// earlier run whose rewards never closed dies again as the map loads: only its rewards are closed.
#include <map>
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"

class FightMonsterAutoplay : public AutoplayPlayer {
public:
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State { WaitTown, Release, WaitWindow, WaitBattle, Battle, WaitRewards, Done };
    void Fail(const std::string& why);
    void PlayBattle();

    std::map<int, int> seen_;  // card index -> picture, of every card seen face up
    int battleFrames_ = 0;
    State state_ = State::WaitTown;
    int waitFrames_ = 0;
    std::string name_;
    autoplay::Finger finger_;
};
