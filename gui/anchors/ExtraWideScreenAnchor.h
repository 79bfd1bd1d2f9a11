#pragma once
// Shifts a horizontally anchored widget away from the screen's cut-outs (by the safe area's insets in UI
// units, rounded up) and keeps the template's offset only on screens wider than 16:9.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

class ExtraWideScreenAnchor : public SceneBehaviourEx {
public:
    bool useAutomaticResolving = false;  // not used
    int HorizontalOffset = 0;            // UI units
    bool IgnoreSafeArea = false;
    bool iOSOnly = false;
    engine::Ref<engine::ui::UIWidget> widget;

    static void Describe(engine::Schema<ExtraWideScreenAnchor>& s);

protected:
    void OnCreate() override;
    void Start() override;
};
