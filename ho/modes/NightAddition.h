#pragma once
// The night play: the player searches the dark scene by a flashlight that lives as long as the play.
#include <memory>

#include "ho/game/GameAddition.h"

class HOFlashLightHint;

class NightAddition : public GameAddition {
public:
    std::unique_ptr<HOFlashLightHint> hint;

    NightAddition();
    ~NightAddition() override;
    // Starts the flashlight and puts itself in the running play's additions, so the play's end finishes it.
    void MakeAddition() override;
    void DestroyAddition() override;
};
