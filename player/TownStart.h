#pragma once
// Sits on the town scene's root: once the town starts, the game controller and then the player controller
// are initialised, and the drops start showing in the town. The town interface's activator takes this over when it
// comes.
#include "core/scripts/SceneBehaviourEx.h"

class TownStart : public SceneBehaviourEx {
protected:
    void Start() override;
};
