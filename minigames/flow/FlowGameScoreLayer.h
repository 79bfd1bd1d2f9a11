#pragma once
// The flow game's score: each scored cable adds the settings' score with their bonus seconds on the bar.
#include <memory>

#include "FlowGameSettings.h"
#include "ho/game/ScoreLayer.h"
#include "platform/base/Event.h"

namespace MiniGames::Flow {

class FlowGameScoreLayer : public ScoreLayer {
public:
    // Listens to `scored` while both live; `owner` expires with the event's owner.
    FlowGameScoreLayer(std::shared_ptr<FlowGameSettings> settings, engine::Event<>& scored,
                       std::weak_ptr<const int> owner);
    ~FlowGameScoreLayer() override;

    std::shared_ptr<FlowGameSettings> settings;
    void OnGetScore();

private:
    engine::Event<>* scored_;
    std::weak_ptr<const int> owner_;
    engine::Connection connection_{};
};

}  // namespace MiniGames::Flow
