#pragma once
// The host's player of a mahjong location: from the town it starts the play, logs the dealt board, looks at it
// for five seconds and then leaves as a player does (the pause button, leave, and yes to the question), and
// closes the fail window; it ends in the town.
#include <memory>
#include <string>

#include "AutoplayPlayer.h"
#include "AutoplaySupport.h"

class MahjongGame;

class MahjongAutoplay : public AutoplayPlayer {
public:
    static constexpr float LookSeconds = 5.f;

    MahjongAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State { WaitTown, Starting, WaitBoard, Looking, WaitPause, WaitQuestion, WaitFail, WaitBack, Done };
    std::shared_ptr<MahjongGame> Game() const;
    void Next(State s) {
        state_ = s;
        frames_ = 0;
    }

    std::string location_;
    int seed_ = 0;
    State state_ = State::WaitTown;
    int frames_ = 0;
    float looked_ = 0;  // unscaled seconds
};
