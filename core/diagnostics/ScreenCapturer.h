#pragma once
// Takes the next rendered frame of the screen into a texture widget (the loading screen's backdrop).
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

namespace engine::ui {
class UITexture;
}

class ScreenCapturer : public SceneBehaviourEx {
public:
    engine::Ref<engine::ui::UITexture> screenShot;
    bool waitingForScreenShot = false;

    // Asks for the next rendered frame; asking again before it comes still makes one capture.
    void Capture() { waitingForScreenShot = true; }
    // Releases the captured picture; nothing before a capture.
    void CleanUp();
    int Captures() const { return captures_; }

protected:
    void LateUpdate() override;

private:
    int captures_ = 0;
};
