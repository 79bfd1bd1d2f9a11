#pragma once
// Makes the atlas sprite on its object a mask instead of a picture: it is not drawn, and the sprites that opt
// in (AtlasSprite::masked) are drawn by the same camera only where the mask's alpha is above the cut-off.
// Where several masks lie, the highest alpha counts; a masked sprite with no mask in view is not drawn.
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"

namespace engine {

class AtlasSpriteMask : public Behaviour {
public:
    float cutOff = 0.5f;  // 0..1: a masked pixel shows where the mask's alpha is above this

    static void Describe(Schema<AtlasSpriteMask>& s) { s.Field("cutOff", &AtlasSpriteMask::cutOff); }
};

}  // namespace engine
