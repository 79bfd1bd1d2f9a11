#pragma once
// The night play: the player searches the dark scene by a flashlight that lives as long as the play. The
// flashlight is a hand-steered tool of the tools' library, which installs its maker; without one the night
// play goes on lit.
#include <functional>
#include <memory>

#include "ho/game/GameAddition.h"

class HOHint;

class NightAddition : public GameAddition {
public:
    using FlashLightMaker = std::function<std::unique_ptr<HOHint>()>;
    // Makes the night's flashlight (no registry owns it); the tools' library installs it as it loads.
    static FlashLightMaker& MakeFlashLight();

    std::unique_ptr<HOHint> hint;

    NightAddition();
    ~NightAddition() override;
    // Starts the flashlight and puts itself in the running play's additions, so the play's end finishes it.
    void MakeAddition() override;
    void DestroyAddition() override;
};
