#pragma once
// The night flashlight: a hand-steered tool made without a registry by the night addition, started for the
// whole night play and finished with it. Only one exists at a time; the tools and the flare reach it
// through Instance(). The lit hole the player drags is the detector's.
#include "HOManuallyHint.h"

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

private:
    static inline HOFlashLightHint* instance = nullptr;
};
