#pragma once
// Cheat actions for a running play (win at once, the puzzle's backgrounds, the collider view). The object
// removes itself when its scene starts, so in this build it never acts; developer builds only.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"

class HOCheats : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> collidersLabel;
    bool collidersOn = false;

    void CompleteHO();
    void NextBG();
    void PreviousBG();
    void CollidersOnOff();

    static void Describe(engine::Schema<HOCheats>& s);

protected:
    void Start() override;
};
