#pragma once
// The bingo game's score: each marked cell adds the settings' points with their bonus seconds on the bar.
#include <memory>

#include "BingoGameSettings.h"
#include "ho/game/ScoreLayer.h"
#include "platform/base/Event.h"

namespace MiniGames::Bingo {

class CardCell;

class BingoGameScoreLayer : public ScoreLayer {
public:
    // Listens to `selected` while both live; `owner` expires with the event's owner.
    BingoGameScoreLayer(std::shared_ptr<BingoGameSettings> settings, engine::Event<CardCell*>& selected,
                        std::weak_ptr<const int> owner);
    ~BingoGameScoreLayer() override;

    std::shared_ptr<BingoGameSettings> settings;

private:
    engine::Event<CardCell*>* selected_;
    std::weak_ptr<const int> owner_;
    engine::Connection connection_{};
};

}  // namespace MiniGames::Bingo
