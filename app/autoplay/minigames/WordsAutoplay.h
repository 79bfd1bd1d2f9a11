#pragma once
// The host's player of a words location: from the town it starts the play and then, through the touch feed,
// solves each row: it taps a tile standing in a wrong slot and then the tile holding the letter that slot
// needs. Once per play it drags one tile a slot along its row, and once, with one held, it presses the
// two-letter tool. Each solved row is logged once (", the last row" on the last). It closes the complete
// window and ends in the town.
#include <memory>
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "platform/base/Math.h"

namespace MiniGames::Word {
class Letter;
class Word;
class WordsGame;
}  // namespace MiniGames::Word

class WordsAutoplay : public AutoplayPlayer {
public:
    WordsAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return run_.Done(); }

private:
    std::shared_ptr<MiniGames::Word::WordsGame> Game() const;
    void Play(MiniGames::Word::WordsGame& game);
    // True while a drag of the touch feed is under way (one step a frame).
    bool Dragging();
    bool StartDrag(MiniGames::Word::Word& row);
    bool PressTool(MiniGames::Word::WordsGame& game);
    static bool Screen(engine::Vector3 world, engine::Vector2& at);
    bool TapTile(MiniGames::Word::Letter& tile);

    autoplay::PlayRun run_;
    bool rowsSeen_ = false;
    int waitFrames_ = 0;
    int swaps_ = 0;
    int solved_ = 0;  // rows seen solved
    bool dragged_ = false, toolPressed_ = false;
    int dragStep_ = -1;  // -1: no drag; then the steps of the running one
    engine::Vector2 dragFrom_{}, dragTo_{};
    int pickedRow_ = -1, pickedTile_ = -1;  // the first tap of the running swap
    int wantedTile_ = -1;
    int pickWait_ = 0;
    autoplay::Finger finger_;
};
