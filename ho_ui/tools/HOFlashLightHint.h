#pragma once
// The night flashlight: a hand-steered tool made without a registry by the night addition, started for the
// whole night play and finished with it. Only one exists at a time; the tools and the flare reach it
// through Instance(). While it runs the scene is dark but for a lit circle around the last touch
// (HONightDarkness). Its own detector and mover are still to come: until then Detector() and Mover() are none,
// and the steps of the other tools that move it do nothing.
#include "DetectorMover.h"
#include "GUIDetector.h"
#include "HOManuallyHint.h"
#include "platform/base/Ref.h"

class HONightDarkness;

class HOFlashLightHint : public HOManuallyHint {
public:
    // The current flashlight; none outside a night play.
    static HOFlashLightHint* Instance() { return instance; }
    // Fills an empty reference only; a new flashlight always takes it.
    static void SetInstance(HOFlashLightHint* hint) {
        if (!instance) instance = hint;
    }

    // Without a registry: the night mode's own.
    explicit HOFlashLightHint(HOHintManager* manager = nullptr);
    ~HOFlashLightHint() override;
    void StartHint(Finish finish) override;
    void FinishHint() override;
    GUIDetector* Detector() const { return detector_.Get(); }
    DetectorMover* Mover() const { return mover_.Get(); }

private:
    void DropDarkness();
    static inline HOFlashLightHint* instance = nullptr;
    engine::Ref<HONightDarkness> darkness_;
    engine::Ref<GUIDetector> detector_;
    engine::Ref<DetectorMover> mover_;
};
