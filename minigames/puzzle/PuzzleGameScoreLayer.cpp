/*
 * Turns each completion event into score and bonus time while the layer lives.
 */
#include "PuzzleGameScoreLayer.h"

namespace MiniGames::Puzzle {

PuzzleGameScoreLayer::PuzzleGameScoreLayer(std::shared_ptr<PuzzleGameSettings> s, engine::Event<>& completed,
                                           std::weak_ptr<const int> owner)
    : settings(std::move(s)), completed_(&completed), owner_(std::move(owner)) {
    connection_ = completed.Add([this] {
        // Null settings fall back to the defaults: 10 points and 5 seconds.
        const PuzzleGameSettings fallback;
        const auto& values = settings ? *settings : fallback;
        AddScore(static_cast<float>(values.ScorePerMatch()), values.BonusTime());
    });
}

PuzzleGameScoreLayer::~PuzzleGameScoreLayer() {
    // Once the owner has expired, completed_ may dangle and must not be touched.
    if (!owner_.expired()) completed_->Remove(connection_);
}

}  // namespace MiniGames::Puzzle
