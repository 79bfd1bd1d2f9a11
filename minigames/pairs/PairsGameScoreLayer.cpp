/*
 * Subscribes to the matched event for the layer's lifetime and turns each match into score and
 * bonus time.
 */
#include "PairsGameScoreLayer.h"

namespace MiniGames::Pairs {

PairsGameScoreLayer::PairsGameScoreLayer(std::shared_ptr<PairsGameSettings> s, engine::Event<>& matched,
                                         std::weak_ptr<const int> owner)
    : settings(std::move(s)), matched_(&matched), owner_(std::move(owner)) {
    connection_ = matched.Add([this] {
        const PairsGameSettings fallback;
        const auto& values = settings ? *settings : fallback;
        AddScore(static_cast<float>(values.ScorePerPair()), values.BonusTime());
    });
}

PairsGameScoreLayer::~PairsGameScoreLayer() {
    // Once the owner has expired matched_ may dangle, so it is not dereferenced.
    if (!owner_.expired()) matched_->Remove(connection_);
}

}  // namespace MiniGames::Pairs
