#pragma once
// The score of one play with a time-bonus multiplier: each scoring adds points times the multiplier and
// raises a bar by one step; the bar then runs down linearly to empty, and scoring again before it is empty
// raises the multiplier further (up to six times).
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Event.h"

namespace engine {
class GameObject;
}

class ScoreLayer {
public:
    engine::Event<std::string> OnScoreChanged;  // the new score as text
    engine::Event<float> OnScoreBonusChanged;   // the bar's fill, 0..1

    // The multiplier steps by bar value; only their number enters the arithmetic.
    std::vector<std::pair<std::string, int>> Bonuses{{"1x", 0},  {"2x", 20}, {"3x", 40},
                                                     {"4x", 60}, {"5x", 80}, {"6x", 100}};

    ScoreLayer() = default;
    virtual ~ScoreLayer();
    ScoreLayer(const ScoreLayer&) = delete;
    ScoreLayer& operator=(const ScoreLayer&) = delete;

    float Score() const { return score; }
    void SetScore(float value);
    // 0..100.
    float CurrentBonusValue() const { return currentBonusValue; }
    void SetCurrentBonusValue(float value);
    // The current multiplier: 1 for an empty bar, 2 for (0, 20], ..., 6 for (80, 100].
    int Bonus() const;
    // The run-down tween's step.
    void ChangeScore(float val) { SetCurrentBonusValue(val); }
    // The mini-games' scoring: `addScore` times the multiplier; the bar runs down over `bonusTime` seconds
    // plus what it still had.
    void AddScore(float addScore, float bonusTime);
    // Freezes the bar where it stands.
    virtual void StopFading();

    // Plain decimal text; a whole number shows without decimals.
    static std::string ScoreText(float value);

protected:
    float OneBonusInterval() const;
    // The bar for the next step above the current multiplier, at most full.
    float NextBarValue() const;
    // The object the mini-game's run-down tween runs on.
    virtual engine::GameObject* TweenObject() const;

    float score = 0.f;
    float currentBonusValue = 0.f;
    int tweenID = -1;
};
