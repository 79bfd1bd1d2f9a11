#pragma once
// Moves a panel to a target position with a spring, keeping its clip region in place so that the content
// appears to scroll; ends exactly on the target.
#include <functional>

#include "platform/ui/UIFields.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIPanel;

class SpringPanel : public Behaviour {
public:
    Vector3 target;
    float strength = 10;
    // Runs once when the panel arrives (the spring is disabled first).
    std::function<void()> onFinished;

    // Starts (or retargets) the spring on the panel of `go`; null when `go` has no panel.
    static SpringPanel* Begin(GameObject* go, Vector3 pos, float strength);
    // Moves by one step of `deltaTime` seconds (the frame update uses the unscaled frame time).
    void Advance(float deltaTime);

    static void Describe(Schema<SpringPanel>& s) {
        s.Field("target", &SpringPanel::target).Field("strength", &SpringPanel::strength);
    }

protected:
    void Update() override;
};

}  // namespace engine::ui
