#pragma once
// Sits beside a HUD tool button's HOHintVisualElement and, for the play modes its lists name, shows the
// button in its disabled look ("Disable" appended to the icon's sprite) and answers a press with "the tool
// is not available" instead of starting the tool, so no item is spent. Decided once, when the button starts.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "ho/SceneAndGUIModifier.h"

class HOHintDisabler : public SceneBehaviourEx {
public:
    static constexpr const char* DisabledSuffix = "Disable";
    static constexpr const char* MessageId = "ID_Text_HintIsNotAvailable";
    static constexpr const char* ButtonId = "ID_Text_MessageBox_OK";

    std::vector<SceneAndGUIModifier::SceneModifier> disableInThoseSceneModifiers;
    std::vector<SceneAndGUIModifier::GUIModifier> disableInThoseGUIModifiers;
    bool MustInclude = false;  // false: disabled when the mode has one of them; true: when it has none

    // The current play mode shares a scene or a display modifier with the lists (false without a mode).
    bool IsIntersect() const;
    bool Disabled() const { return disabled_; }
    // The disabled button's press: the play's timer stops until the message's button is pressed.
    void OnDisabledHintClick();

    static void Describe(engine::Schema<HOHintDisabler>& s);

protected:
    void Start() override;

private:
    bool disabled_ = false;
};
