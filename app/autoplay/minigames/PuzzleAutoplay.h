#pragma once
// The host's player of a picture-puzzle location: from the town it starts the play, presses the start
// button once the picture is cut, and then, through the touch feed, taps a piece that is not home and the
// piece lying on its home cell until every piece is home; it closes the complete window and ends in the town.
// A first-time tutorial message is closed by a touch on its button. Once per play, with a ring held, the ring
// is pressed after the first tap and the two pieces it marks are swapped first.
#include <memory>
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"

namespace MiniGames::Puzzle {
class PuzzleElement;
class PuzzleGame;
}  // namespace MiniGames::Puzzle

class PuzzleAutoplay : public AutoplayPlayer {
public:
    PuzzleAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return run_.Done(); }

private:
    enum class Step { WaitPieces, Dealing, Playing };
    std::shared_ptr<MiniGames::Puzzle::PuzzleGame> Game() const;
    bool PressStart(MiniGames::Puzzle::PuzzleGame& game);
    // Presses the ring's tool button once per play when the ring is held; false otherwise.
    bool PressRing(MiniGames::Puzzle::PuzzleGame& game);
    void Play(MiniGames::Puzzle::PuzzleGame& game);
    // Taps the piece where the scene camera shows it; false when no camera shows it.
    bool TapPiece(MiniGames::Puzzle::PuzzleElement& piece);

    autoplay::PlayRun run_;
    Step step_ = Step::WaitPieces;
    int waitFrames_ = 0;
    int swaps_ = 0;
    std::string first_;  // the piece tapped first in the running swap
    bool ringPressed_ = false;
    std::string ringFirst_, ringSecond_;  // the pieces the ring marked, still to be swapped
    autoplay::Finger finger_;
};
