#pragma once
// Sorts a larger picture of the town map by its base line: its depth is the map controller's depth of
// y + Low + Height, written again only when that line moved. Off (and left at its authored depth) unless
// `EnableInPlayMode`; the last written line starts at 0, so a layer whose line is 0 keeps its authored depth.
#include "core/scripts/SceneBehaviourEx.h"

class IsometricLayer : public SceneBehaviourEx {
public:
    float Height = 0;  // map units from the line below the picture's pivot to its base line
    float Low = 0;
    bool ShowGizmos = true;  // authoring display only
    bool EnableInPlayMode = false;
    float prevBoundY = 0;  // the sorting line last written

    // The late-frame step: the depth from the sorting line when it moved.
    void OnLateUpdate();

    static void Describe(engine::Schema<IsometricLayer>& s);

protected:
    void Start() override;
    void OnDestroyed() override;
};
