#pragma once
// The host's player of a bingo location: from the town it starts the play, closes the explanation, taps the
// tutorial cell when the arrow asks, then, as a player reads the balls, taps every unmarked cell of an open
// card whose number has been drawn. Once per play, after its third mark and with the tool held, it presses the
// random-numbers tool. It logs the marks and each completed card, closes the complete window and ends in the
// town.
#include <memory>
#include <set>
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "platform/base/Math.h"

namespace engine {
class GameObject;
}
namespace MiniGames::Bingo {
class BingoGame;
class Card;
}  // namespace MiniGames::Bingo

class BingoAutoplay : public AutoplayPlayer {
public:
    BingoAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return run_.Done(); }

private:
    std::shared_ptr<MiniGames::Bingo::BingoGame> Game() const;
    void Play(MiniGames::Bingo::BingoGame& game);
    bool CloseExplanation();
    bool TapTutorialCell(MiniGames::Bingo::BingoGame& game);
    bool TapDrawnCell(MiniGames::Bingo::BingoGame& game);
    bool PressTool(MiniGames::Bingo::BingoGame& game);
    void LogCards(MiniGames::Bingo::BingoGame& game);

    autoplay::PlayRun run_;
    bool cardsSeen_ = false;
    int waitFrames_ = 0;
    int marks_ = 0;
    bool toolPressed_ = false, tutorialTapped_ = false;
    std::set<const MiniGames::Bingo::Card*> complete_;
    autoplay::Finger finger_;
};
