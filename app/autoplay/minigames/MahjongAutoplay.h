#pragma once
// The host's player of a mahjong location: from the town it starts the play, logs the dealt board, looks at
// it a moment and plays it through the touch feed: each turn it taps the first free pair of equal pictures in board
// order, closes the reshuffle message when it shows, presses the bomb once while it holds one, and when the board is
// cleared logs the won line, closes the complete window and ends in the town.
#include <memory>
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"

class MahjongGame;
class Tile;

class MahjongAutoplay : public AutoplayPlayer {
public:
    // Unscaled seconds the player looks at the dealt board before its first tap.
    static constexpr float LookSeconds = 1.5f;

    MahjongAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return state_ == State::Done; }

private:
    enum class State { WaitTown, Starting, WaitBoard, Playing, WaitComplete, WaitBack, Done };
    std::shared_ptr<MahjongGame> Game() const;
    void Next(State s) {
        state_ = s;
        frames_ = 0;
    }
    void Play(MahjongGame& game);
    void LogMatches(const MahjongGame& game);
    bool CloseReshuffleMessage();
    bool PressBomb(MahjongGame& game);
    bool TapBlockedTile(MahjongGame& game);
    // Taps the tile's view where the scene camera shows it; false without a camera.
    bool Tap(Tile& tile);

    std::string location_;
    int seed_ = 0;
    State state_ = State::WaitTown;
    int frames_ = 0;
    float looked_ = 0;
    int matches_ = 0;
    int score_ = 0;
    bool bombPressed_ = false;
    int wrongTaps_ = 0;
    const Tile* lastTapped_ = nullptr;
    int sameTaps_ = 0;
    autoplay::Finger finger_;
    autoplay::CompleteWindowWatch complete_;
};
