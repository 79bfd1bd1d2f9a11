/*
 * Adds the settings' score for each cell event it hears, falling back to default settings when it
 * has none.
 */
#include "BingoGameScoreLayer.h"

namespace MiniGames::Bingo {

BingoGameScoreLayer::BingoGameScoreLayer(std::shared_ptr<BingoGameSettings> s, engine::Event<CardCell*>& selected,
                                         std::weak_ptr<const int> owner)
    : settings(std::move(s)), selected_(&selected), owner_(std::move(owner)) {
    connection_ = selected.Add([this](CardCell*) {
        const BingoGameSettings fallback;
        const auto& values = settings ? *settings : fallback;
        AddScore(static_cast<float>(values.ScorePerNumber()), values.BonusTime());
    });
}

BingoGameScoreLayer::~BingoGameScoreLayer() {
    // The event is held by raw pointer, so it may be touched only while its owner's token lives.
    if (!owner_.expired()) selected_->Remove(connection_);
}

}  // namespace MiniGames::Bingo
