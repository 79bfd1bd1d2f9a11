#pragma once
// The words game's score: a solved word of n letters adds n x scorePerLetter (times the multiplier) and
// n x bonusTime seconds on the bar.
#include <memory>
#include <string>

#include "ho/game/ScoreLayer.h"
#include "platform/base/Event.h"

namespace MiniGames::Word {

class WordsGameScoreLayer : public ScoreLayer {
public:
    // Listens to `completed` while its owner lives (the panel may keep the layer longer than the game).
    WordsGameScoreLayer(int scorePerLetter, float bonusTime, engine::Event<const std::u16string&>& completed,
                        std::weak_ptr<const int> owner);
    ~WordsGameScoreLayer() override;

    void OnWordCompleted(const std::u16string& word);

    float bonusTime = 0.f;
    int ScorePerLetter = 0;

private:
    engine::Event<const std::u16string&>* completed_;
    std::weak_ptr<const int> owner_;
    engine::Connection connection_{};
};

}  // namespace MiniGames::Word
