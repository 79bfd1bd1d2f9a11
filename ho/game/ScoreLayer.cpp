/*
 * Turns a bar value from 0 to 100 into a score multiplier and tells listeners of new scores and
 * bar fills. AddScore scores at the present multiplier, lifts the bar to the next step and starts
 * a linear tween to zero, which writes the bar through ChangeScore. tweenID is -1 while no such
 * tween runs; StopFading and the tween's completion both set it back.
 */
#include "ScoreLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ho/LocationHooks.h"
#include "platform/tween/TweenEngine.h"

ScoreLayer::~ScoreLayer() {
    if (tweenID != -1) engine::TweenEngine::cancel(tweenID);
}

void ScoreLayer::SetScore(float value) {
    score = value;
    OnScoreChanged.Raise(ScoreText(value));
}

void ScoreLayer::SetCurrentBonusValue(float value) {
    currentBonusValue = value;
    OnScoreBonusChanged.Raise(value / 100.f);
}

float ScoreLayer::OneBonusInterval() const { return 100.f / static_cast<float>(Bonuses.size() - 1); }

int ScoreLayer::Bonus() const {
    const int top = static_cast<int>(Bonuses.size());
    // Rounds up within a step: with six entries a step is 20, so 20 gives 2 and 21 gives 3.
    const int step = static_cast<int>(std::ceil(currentBonusValue / OneBonusInterval())) + 1;
    return std::clamp(step, 1, top);
}

float ScoreLayer::NextBarValue() const {
    // A full bar gives 6, clamped to 5 steps of 20, so it stays at 100.
    return static_cast<float>(std::clamp(Bonus(), 1, static_cast<int>(Bonuses.size()) - 1)) * OneBonusInterval();
}

std::string ScoreLayer::ScoreText(float value) {
    char buf[48];
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15f)
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
    else
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

engine::GameObject* ScoreLayer::TweenObject() const {
    auto* obj = LocationHooks::miniGameActivatorObject();
    return obj ? obj : engine::TweenEngine::holder();
}

void ScoreLayer::AddScore(float addScore, float bonusTime) {
    score += static_cast<float>(Bonus()) * addScore;
    OnScoreChanged.Raise(ScoreText(score));
    float carry = 0.f;
    // After StopFading tweenID is -1, so a frozen bar still multiplies but adds no time.
    if (tweenID != -1) {
        engine::TweenEngine::cancel(tweenID);
        carry = currentBonusValue * bonusTime / OneBonusInterval();
    }
    SetCurrentBonusValue(NextBarValue());
    tweenID = engine::TweenEngine::value(TweenObject(), currentBonusValue, 0.f, carry + bonusTime)
                  .setEase(engine::EaseType::linear)
                  .setOnUpdate([this](float v) { ChangeScore(v); })
                  .setOnComplete([this] { tweenID = -1; })
                  .uniqueId();
}

void ScoreLayer::StopFading() {
    if (tweenID != -1) engine::TweenEngine::cancel(tweenID);
    tweenID = -1;
}
