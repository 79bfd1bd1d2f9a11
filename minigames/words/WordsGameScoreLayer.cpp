/*
 * Turns each completed word into points and bonus time, through a subscription held from
 * constructor to destructor.
 */
#include "WordsGameScoreLayer.h"

namespace MiniGames::Word {

WordsGameScoreLayer::WordsGameScoreLayer(int scorePerLetter, float bonus,
                                         engine::Event<const std::u16string&>& completed,
                                         std::weak_ptr<const int> owner)
    : bonusTime(bonus), ScorePerLetter(scorePerLetter), completed_(&completed), owner_(std::move(owner)) {
    connection_ = completed.Add([this](const std::u16string& word) { OnWordCompleted(word); });
}

WordsGameScoreLayer::~WordsGameScoreLayer() {
    // The event belongs to the game, so the pointer may be used only while the owner's token
    // lives.
    if (!owner_.expired()) completed_->Remove(connection_);
}

void WordsGameScoreLayer::OnWordCompleted(const std::u16string& word) {
    // At 10 points and 0.5 s per letter, a 5-letter word passes 50 and 2.5.
    const auto n = static_cast<float>(word.size());
    AddScore(n * static_cast<float>(ScorePerLetter), bonusTime * n);
}

}  // namespace MiniGames::Word
