#pragma once
// Moves the loose end of a line effect at random near where it started: it never leaves the sphere of
// MaxDistance around its start, and picks a new direction at some fixed steps (always after hitting the edge).
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/LineRenderer.h"
#include "platform/ui/UIFields.h"

class LightingPointMover : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::LineRenderer> Line;
    engine::ui::ObjectRef<engine::GameObject> StartPoint;
    float MaxDistance = 0.5f;
    float MaxSpeed = 1;             // world units per second
    float ChangeDirectProb = 0.2f;  // chance per fixed step of a new direction

    engine::Vector3 startPosition, currPosition, speed;
    bool needDirectUpdate = true;

    static void Describe(engine::Schema<LightingPointMover>& s);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};
