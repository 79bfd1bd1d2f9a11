#pragma once
// Stretches a background sprite uniformly over the camera zoomer's content area once the zoomer has set up
// its camera; with UpdateChildren the other sprites below follow the change of scale.
#include "core/scripts/SceneBehaviourEx.h"

class FullScreenSprite : public SceneBehaviourEx {
public:
    bool UpdateChildren = true;

    void Fit();

    static void Describe(engine::Schema<FullScreenSprite>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnZoomInitializationComplete(bool restored);
    bool subscribed_ = false;
};
