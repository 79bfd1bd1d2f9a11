/*
 * Turns each raise of the scored event into points and bonus time, using default settings when
 * none were given.
 */
#include "FlowGameScoreLayer.h"

namespace MiniGames::Flow {

FlowGameScoreLayer::FlowGameScoreLayer(std::shared_ptr<FlowGameSettings> s, engine::Event<>& scored,
                                       std::weak_ptr<const int> owner)
    : settings(std::move(s)), scored_(&scored), owner_(std::move(owner)) {
    connection_ = scored.Add([this] { OnGetScore(); });
}

FlowGameScoreLayer::~FlowGameScoreLayer() {
    // The event is held by raw pointer, so it is touched only while its owner lives.
    if (!owner_.expired()) scored_->Remove(connection_);
}

void FlowGameScoreLayer::OnGetScore() {
    const FlowGameSettings fallback;
    const auto& values = settings ? *settings : fallback;
    AddScore(static_cast<float>(values.ScorePerMatch()), values.BonusTime());
}

}  // namespace MiniGames::Flow
