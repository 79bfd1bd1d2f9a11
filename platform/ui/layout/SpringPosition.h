#pragma once
// Springs an object's local position to a target (laid-out cells and sliding widgets use it); ends exactly
// on the target and switches itself off there. Switching it off stops the motion where it is.
#include <functional>

#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {

class SpringPosition : public Behaviour {
public:
    Vector3 target;
    float strength = 10;  // higher closes the distance faster
    // Runs once on arrival (after the spring has switched itself off).
    std::function<void()> onFinished;

    // Starts (or retargets) the spring of `go`, adding it when missing.
    static SpringPosition* Begin(GameObject* go, Vector3 pos, float strength);
    // Moves by one step of `deltaTime` seconds (the frame update uses the unscaled frame time).
    void Advance(float deltaTime);

    static void Describe(Schema<SpringPosition>& s) {
        s.Field("target", &SpringPosition::target).Field("strength", &SpringPosition::strength);
    }

protected:
    void Update() override;
};

}  // namespace engine::ui
