#pragma once
// The pairs game's score: each found pair adds the settings' score times the multiplier and refills the bar for the
// bonus seconds.
#include <memory>

#include "PairsGameSettings.h"
#include "ho/game/ScoreLayer.h"
#include "platform/base/Event.h"

namespace MiniGames::Pairs {

class PairsGameScoreLayer : public ScoreLayer {
public:
    // Listens to `matched` while both live; `owner` expires with the event's owner (the panel may keep the
    // layer longer than the game).
    PairsGameScoreLayer(std::shared_ptr<PairsGameSettings> settings, engine::Event<>& matched,
                        std::weak_ptr<const int> owner);
    ~PairsGameScoreLayer() override;

    std::shared_ptr<PairsGameSettings> settings;

private:
    engine::Event<>* matched_;
    std::weak_ptr<const int> owner_;
    engine::Connection connection_{};
};

}  // namespace MiniGames::Pairs
