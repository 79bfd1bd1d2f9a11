#pragma once
// A developer switch for drawing the scene's colliders, put on the cameras that show a hidden-object scene.
// The software renderer draws no colliders, so both switches do nothing.
#include "core/scripts/SceneBehaviourEx.h"

class RenderColliders : public SceneBehaviourEx {
public:
    static void ShowColliders() {}
    static void HideColliders() {}
    static void Describe(engine::Schema<RenderColliders>&) {}
};
