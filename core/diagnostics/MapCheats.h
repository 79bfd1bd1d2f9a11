#pragma once
// The map's cheat panel. Its object destroys itself at the start step, so the panel never shows; the
// buttons it would carry (the hidden-object constructor, skipping the timed offer's delay) belong to
// features above the core and are not wired.
#include "core/scripts/SceneBehaviourEx.h"

class MapCheats : public SceneBehaviourEx {
protected:
    void Start() override;
};
