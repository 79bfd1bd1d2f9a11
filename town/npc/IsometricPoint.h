#pragma once
// Keeps a moving object's depth from its height on the town map: whenever the object has moved, its z becomes
// the map controller's depth of its y. Still objects cost one comparison a frame. Off (and left at its authored
// depth) unless `EnableInPlayMode`.
#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/MathTypes.h"
#include "platform/serial/Serial.h"

class IsometricPoint : public engine::Behaviour {
public:
    bool EnableInPlayMode = false;
    engine::Vector3 prevPosition;  // the position after the last depth write

    // Once a frame through the core object's frame event.
    virtual void OnUpdate();

    static void Describe(engine::Schema<IsometricPoint>& s);

protected:
    // The start step: subscribes to the frame event, or disables the script.
    virtual void OnStart();
    void Start() override { OnStart(); }
    void OnDestroy() override;
};
