/*
 * Adds the configured bonus to the score each time the match event is raised, for as long as the
 * layer lives.
 */
#include "MahjongScoreLayer.h"

#include "minigames/MahjongSettingsModel.h"

MahjongScoreLayer::MahjongScoreLayer(const MahjongSettingsModel* settings, engine::Event<>& matchStart,
                                     std::weak_ptr<const int> owner)
    : matchStart_(&matchStart), owner_(std::move(owner)) {
    // Without settings both values stay 0, and a match still calls AddScore with them.
    if (settings) {
        bonusTime = settings->bonusTime;
        bonusGiven = settings->bonusGiven;
    }
    connection_ = matchStart.Add([this] { AddScore(static_cast<float>(bonusGiven), bonusTime); });
}

MahjongScoreLayer::~MahjongScoreLayer() {
    // The event is held by a plain pointer, so it is touched only while its owner's token lives.
    if (!owner_.expired()) matchStart_->Remove(connection_);
}
