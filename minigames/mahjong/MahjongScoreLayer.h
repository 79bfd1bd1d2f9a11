#pragma once
// The mahjong score: each match adds the settings' bonus with their bonus seconds on the bar.
#include <memory>

#include "ho/game/ScoreLayer.h"
#include "platform/base/Event.h"

class MahjongSettingsModel;

class MahjongScoreLayer : public ScoreLayer {
public:
    float bonusTime = 0;  // seconds
    int bonusGiven = 0;

    // Listens to `matchStart` while both live; `owner` expires with the event's owner.
    MahjongScoreLayer(const MahjongSettingsModel* settings, engine::Event<>& matchStart,
                      std::weak_ptr<const int> owner);
    ~MahjongScoreLayer() override;

private:
    engine::Event<>* matchStart_;
    std::weak_ptr<const int> owner_;
    engine::Connection connection_{};
};
