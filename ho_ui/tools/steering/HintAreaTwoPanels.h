#pragma once
// The two panels of a hand-steered tool's hint area in differences: they split the HUD's screen area at its
// centre line, one unit apart, left then right (matched with the left and right copy cameras). The scene's end
// destroys the hint area.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/panels/UIPanel.h"

class HintAreaTwoPanels : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIPanel> left;
    engine::ui::ObjectRef<engine::ui::UIPanel> right;

    static void Describe(engine::Schema<HintAreaTwoPanels>& s) {
        s.Field("left", &HintAreaTwoPanels::left).Field("right", &HintAreaTwoPanels::right);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Connection levelEnding_{};
};
