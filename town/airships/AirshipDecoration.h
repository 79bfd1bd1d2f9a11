#pragma once
// A decoration of an airship (a lamp, a flag): while its ship flies its sprite's alpha swings between 1 and 0
// for ever, `time` seconds per leg; a tap on the ship fades it out with the ship.
#include "core/scripts/SceneBehaviourEx.h"

class AirshipDecoration : public SceneBehaviourEx {
public:
    float time = 1;             // seconds of one leg of the swing
    bool increaseAlpha = true;  // the swing starts from 1 towards 0; false: from 0 towards 1

    void StartFly();
    void EndFly();
    // Fades the sprite out over `hideTime` seconds.
    void Hide(float hideTime);

    static void Describe(engine::Schema<AirshipDecoration>& s);

protected:
    void OnDestroyed() override;
};
