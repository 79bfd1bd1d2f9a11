/*
 * Makes the object wander around its starting point and drags the second end of a line along with
 * it. Update moves it and requests a new direction at the distance limit; FixedUpdate picks that
 * direction.
 */
#include "scene/effects/LightingPointMover.h"

#include <cmath>

#include "core/text/Randomizer.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

QM_COMPONENT(LightingPointMover, "LightingPointMover");

void LightingPointMover::Start() {
    startPosition = currPosition = transform()->position();
    engine::LineRenderer* line = Line.Get(this);
    // Update writes index 1, so the line needs at least two points.
    if (line && line->positionCount() < 2) line->SetPositionCount(2);
    if (engine::GameObject* start = StartPoint.Get(this); line && start)
        line->SetPosition(0, start->transform()->position());
}

void LightingPointMover::Update() {
    currPosition = currPosition + speed * engine::Time::deltaTime();
    if (engine::Vector3::Distance(currPosition, startPosition) <= MaxDistance) {
        transform()->SetPosition(currPosition);
        if (engine::LineRenderer* line = Line.Get(this)) line->SetPosition(1, currPosition);
    } else {
        // Drops the rejected step; the object waits in place until FixedUpdate picks a new
        // velocity.
        currPosition = transform()->position();
        needDirectUpdate = true;
    }
}

void LightingPointMover::FixedUpdate() {
    // A ChangeDirectProb of 0.1 changes direction on about one fixed step in ten, besides the
    // requested changes.
    if (!needDirectUpdate && !(Randomizer::GetRandValue(0.f, 1.f) < ChangeDirectProb)) return;
    // A uniform point inside the unit circle, by rejection.
    float x, y;
    do {
        x = Randomizer::GetRandValue(-1.f, 1.f);
        y = Randomizer::GetRandValue(-1.f, 1.f);
    } while (x * x + y * y > 1);
    // The point's distance from the centre scales the speed, which therefore varies between 0 and
    // MaxSpeed.
    speed = engine::Vector3{x, y, 0} * MaxSpeed;
    needDirectUpdate = false;
}

void LightingPointMover::Describe(engine::Schema<LightingPointMover>& s) {
    s.Field("Line", &LightingPointMover::Line)
        .Field("StartPoint", &LightingPointMover::StartPoint)
        .Field("MaxDistance", &LightingPointMover::MaxDistance)
        .Field("MaxSpeed", &LightingPointMover::MaxSpeed)
        .Field("ChangeDirectProb", &LightingPointMover::ChangeDirectProb);
}
