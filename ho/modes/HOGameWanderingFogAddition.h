#pragma once
// The fog play: clouds drift over the picture, each one a little nearer the camera than the one before.
#include "ho/game/GameAddition.h"
#include "platform/base/Ref.h"

namespace engine {
class GameObject;
}

class HOGameWanderingFogAddition : public GameAddition {
public:
    static inline const char* const HolderName = "WanderingFog";
    static constexpr float kHolderZ = -6;        // world z of the holder: nearer than the picture's pieces
    static constexpr float kDepthScale = 0.01f;  // the holder's z scale: a cloud's 100 units of depth become 1

    // Makes "WanderingFog" under the scene's layer with the settings' count of clouds.
    void MakeAddition() override;
    void DestroyAddition() override {}
    engine::GameObject* Holder() const { return holder_.Get(); }
    // Brings the clouds a holder will hold in front of the picture (see kHolderZ and kDepthScale).
    static void PlaceHolder(engine::GameObject* holder);

private:
    engine::Ref<engine::GameObject> holder_;
};
