#pragma once
// What the player's active amulets change in a play: objects outside the view shaded in the find panel,
// and oracle pictures on the panel's entries.
#include "HOGameAddition.h"

class HOVisualObject;
class HOVisualObjectPositionObserver;

class HOGameAmuletAddition : public HOGameAddition {
public:
    explicit HOGameAmuletAddition(HOGame* game) : HOGameAddition(game) {}
    void MakeAddition() override;
    HOVisualObjectPositionObserver* ApplyInvisibleItemsHidingMode();
    void ApplyOracle();
    void ApplySomething() {}

private:
    void observer_CatchedObject(HOVisualObject* object);
    void observer_LostObject(HOVisualObject* object);
};
