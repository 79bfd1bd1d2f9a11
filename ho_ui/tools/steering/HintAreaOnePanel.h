#pragma once
// The one panel of a hand-steered tool's hint area: its sides take those of the HUD's screen area, so a
// detector never moves under the HUD column. The scene's end destroys the hint area.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/panels/UIPanel.h"

namespace engine::ui {
class UIWidget;
}

class HintAreaOnePanel : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIPanel> panel;

    // The HUD's screen area of the running play; none without a HUD.
    static engine::ui::UIWidget* HUDScreenArea();

    static void Describe(engine::Schema<HintAreaOnePanel>& s) { s.Field("panel", &HintAreaOnePanel::panel); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Connection levelEnding_{};
};
