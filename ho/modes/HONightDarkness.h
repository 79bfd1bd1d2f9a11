#pragma once
// The dark of a night play: the picture drawn darkened but for a soft lit circle around the last touch (the
// screen's centre until the first). Made over the Scene layer when the night flashlight starts and destroyed
// when it finishes; it has no collider, so taps pass through it to the picture.
#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"

class HONightDarkness : public engine::Behaviour {
public:
    static constexpr const char* Collection = "HOEffects";  // its sprites "hole" (the lit circle) and "dark"
    static constexpr float HoleSize = 256;                  // world units: the side of the hole sprite
    static constexpr float Radius = 100;                    // world units: the lit circle's radius in it
    static constexpr float Depth = -7;                      // world z: nearer than the picture, its pieces and fog

    // The darkness under the Scene layer, on its render layer; null without a Scene layer.
    static HONightDarkness* Create();
    // The darkness alone, lit at the world's origin, under no layer (Create places what this builds).
    static HONightDarkness* Build();
    // World point the light is centred on.
    engine::Vector2 LitCentre() const;
    void LightAt(engine::Vector2 world);

protected:
    void Update() override;
};
