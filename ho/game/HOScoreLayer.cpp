/*
 * Scores found objects and runs the time-bonus bar on a scene object. A find takes its points at
 * the multiplier the bar gives at that moment, then lifts the bar one step and starts a new tween
 * down to zero, whose updates go through ChangeScore to the bar's listeners. Points and run-down
 * time come from the launcher's settings, with fixed defaults when there are none. currentLeanID
 * is 0 while no such tween runs.
 */
#include "HOScoreLayer.h"

#include "ho/HOSettingsModel.h"
#include "ho/LocationModel.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace {
constexpr int kDefaultPoints = 5;
constexpr float kDefaultBonusTime = 2.f;  // seconds
}  // namespace

HOScoreLayer::~HOScoreLayer() {
    // The tween's callbacks hold a bare `this`, so it must not outlive the layer.
    if (currentLeanID != 0) engine::TweenEngine::cancel(currentLeanID);
}

void HOScoreLayer::InitHolder(engine::GameObject* holder) { holder_ = holder; }

engine::GameObject* HOScoreLayer::Holder() const { return holder_.Get(); }

std::shared_ptr<::HOData> HOScoreLayer::HOData() const {
    auto location = UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
    return location ? location->HOData() : nullptr;
}

std::shared_ptr<HOSettingsModel> HOScoreLayer::HOSettings() const {
    return UniversalController::IsExists() ? UniversalController::Instance()->HOSettings() : nullptr;
}

float HOScoreLayer::CurrentPoints() const {
    const auto settings = HOSettings();
    return static_cast<float>(Bonus() * (settings ? settings->HowMuchPointsAreGivenFromEachHO : kDefaultPoints));
}

float HOScoreLayer::BonusTime() const {
    const auto settings = HOSettings();
    return settings ? settings->HowMuchTimeBonusPointsAreActive : kDefaultBonusTime;
}

void HOScoreLayer::SetFullScore() {
    const auto settings = HOSettings();
    // The multiplier plays no part here: 5 points and 4 listed objects give 20.
    const int points = settings ? settings->HowMuchPointsAreGivenFromEachHO : kDefaultPoints;
    SetScore(static_cast<float>(points * HOController::Instance()->HowMuchObjectsAreActive()));
}

void HOScoreLayer::HandleOnScoreChanged(HOObject*) {
    const float t = BonusTime();
    // Scored before the bar rises, so a find on an empty bar counts once.
    SetScore(score + CurrentPoints());
    float carry = 0.f;
    auto* holder = Holder();
    if (holder && engine::TweenEngine::isTweening(holder)) {
        engine::TweenEngine::cancel(currentLeanID);
        // Time left on the bar is kept: at 10, with 2 seconds per step of 20, carry is 1, the bar
        // goes to 40 and runs down in 3 seconds.
        carry = t * currentBonusValue / OneBonusInterval();
    }
    SetCurrentBonusValue(NextBarValue());
    engine::TweenEngine::cancel(currentLeanID);
    currentLeanID = 0;
    if (!holder) return;  // no scene object to run the bar down on
    currentLeanID = engine::TweenEngine::value(holder, currentBonusValue, 0.f, carry + t)
                        .setEase(engine::EaseType::linear)
                        .setOnUpdate([this](float v) { ChangeScore(v); })
                        .setOnComplete([this] { currentLeanID = 0; })
                        .uniqueId();
}

void HOScoreLayer::StopFading() {
    if (currentLeanID != 0) engine::TweenEngine::cancel(currentLeanID);
    currentLeanID = 0;
}
