#pragma once
// The puzzle's score: each piece put home adds the settings' score with their bonus seconds on the bar.
#include <memory>

#include "PuzzleGameSettings.h"
#include "ho/game/ScoreLayer.h"
#include "platform/base/Event.h"

namespace MiniGames::Puzzle {

class PuzzleGameScoreLayer : public ScoreLayer {
public:
    // Listens to `completed` while both live; `owner` expires with the event's owner (the panel may keep the
    // layer longer than the game).
    PuzzleGameScoreLayer(std::shared_ptr<PuzzleGameSettings> settings, engine::Event<>& completed,
                         std::weak_ptr<const int> owner);
    ~PuzzleGameScoreLayer() override;

    std::shared_ptr<PuzzleGameSettings> settings;

private:
    engine::Event<>* completed_;
    std::weak_ptr<const int> owner_;
    engine::Connection connection_{};
};

}  // namespace MiniGames::Puzzle
