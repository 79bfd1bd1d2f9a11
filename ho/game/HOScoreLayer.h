#pragma once
// The hidden-object game's score bar: every found object scores the settings' points times the multiplier;
// the bar runs down over the settings' bonus time on the scene activator's object.
#include <memory>

#include "ScoreLayer.h"
#include "platform/base/Ref.h"

class HOData;
class HOObject;
class HOSettingsModel;

class HOScoreLayer : public ScoreLayer {
public:
    ~HOScoreLayer() override;

    // Keeps the object the run-down tween runs on (the scene activator's).
    void InitHolder(engine::GameObject* holder);
    engine::GameObject* Holder() const;

    // The multiplier times the points per object.
    float CurrentPoints() const;
    // The points per object times the objects listed at once.
    void SetFullScore();
    std::shared_ptr<::HOData> HOData() const;
    std::shared_ptr<HOSettingsModel> HOSettings() const;

    // Scores one found object.
    void HandleOnScoreChanged(HOObject* oldObj);
    void StopFading() override;

private:
    float BonusTime() const;

    engine::Ref<engine::GameObject> holder_;
    int currentLeanID = 0;
};
