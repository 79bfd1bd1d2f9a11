#pragma once
// The night flashlight: a hand-steered tool made without a registry by the night addition, started for the
// whole night play and finished with it. The player drags it on the GUI layer and the scene is dark but for
// its lit hole (a scene object kept under it by GUIFlashLightDetector). Only one exists at a time; the tools
// and the flare reach it through Instance(), which is none outside a night play and after its end. Its
// objects stay until the scene ends (the detector's OnLevelEnding takes them down).
#include <string>

#include "GUIFlashLightDetector.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "ho_ui/tools/steering/HOManuallyHint.h"
#include "platform/base/Ref.h"

class HOGame;

class HOFlashLightHint : public HOManuallyHint {
public:
    // The templates; tests may point them elsewhere.
    static inline std::string TemplatePath = "GUI/HO/FlashLight/FlashLight";
    static inline std::string HoleTemplatePath = "GUI/HO/FlashLight/FlashLightSceneHole";
    static constexpr float HoleStartDepth = 10;  // world units in front of the scene camera, until the first frame
    static constexpr int TapCounterDelayFrames = 2;

    // The current flashlight; none outside a night play.
    static HOFlashLightHint* Instance() { return instance; }
    // Fills an empty reference only; a new flashlight always takes it.
    static void SetInstance(HOFlashLightHint* hint) {
        if (!instance) instance = hint;
    }

    // Without a registry: the night mode's own.
    explicit HOFlashLightHint(HOHintManager* manager = nullptr);
    ~HOFlashLightHint() override;
    // The finish is not kept: the night addition ends the flashlight. A template that cannot start it is
    // logged and the night goes on lit (no hole, no darkness).
    void StartHint(Finish finish) override;
    void FinishHint() override;
    // The mover goes back under its panel (night), the panels are forgotten and Instance() becomes none.
    void Dispose() override;
    GUIFlashLightDetector* Detector() const { return guiDetector.Get(); }
    DetectorMover* Mover() const { return guiDetector ? guiDetector->Mover() : nullptr; }
    // The lit hole in the scene; none when the flashlight did not start.
    engine::GameObject* SceneDetector() const { return sceneDetector.Get(); }

private:
    // Destroys what a failed start made; the play goes on lit.
    void AbandonStart(engine::GameObject* root, engine::GameObject* hole, const std::string& why);

    static inline HOFlashLightHint* instance = nullptr;
    engine::Ref<GUIFlashLightDetector> guiDetector;
    engine::Ref<engine::GameObject> sceneDetector;
    HOGame* hoGame = nullptr;  // the play whose wrong-tap counting the end switches back on
    int tapCounterCall_ = -1;  // the frame-counted call that switches wrong taps off
};
