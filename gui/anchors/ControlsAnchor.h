#pragma once
// Pins a sprite or collider to one of nine points of an orthographic camera's view, once, then removes
// itself. `offset` is in reference-screen pixels.
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Camera.h"
#include "platform/serial/MathTypes.h"

class ControlsAnchor : public engine::Behaviour {
public:
    enum class Anchor {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8
    };

    Anchor anchor = Anchor::UpperLeft;
    engine::Vector2 offset;
    engine::Ref<engine::Camera> viewCamera;
    bool immediate = false;
    bool makePixelPerfect = true;

    // Places at the end of the current frame, as at the start.
    void Place();
    // Places now and removes the script.
    void UpdateTransform();

    static void Describe(engine::Schema<ControlsAnchor>& s);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine PlaceAtEndOfFrame();
};
