#pragma once
// A mode addition of a hidden-object play: it knows the play it works on. The play owns its additions, so
// the pointer stays valid for the addition's life.
#include "ho/game/GameAddition.h"

class HOGame;

class HOGameAddition : public GameAddition {
public:
    HOGame* hoGame = nullptr;

    explicit HOGameAddition(HOGame* game) : hoGame(game) {}
    void DestroyAddition() override {}
};
