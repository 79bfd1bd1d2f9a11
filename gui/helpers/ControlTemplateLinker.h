#pragma once
// Builds a control from a template object inside its own placeholder widget: sized to the placeholder,
// centred on it for any pivot, and drawn at its depth. One control at a time; a new Link replaces it.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIWidget.h"

class ControlTemplateLinker : public SceneBehaviourEx {
public:
    engine::Event<engine::ui::UIWidget*> OnControlWasLoaded;
    engine::ui::ObjectRef<engine::GameObject> templateObject;  // "template" in templates
    bool autoLoad = false;
    bool fitToParent = true;
    bool fitWidth = true;
    bool fitHeight = true;
    bool centerInParent = true;
    engine::Vector3 offset{};
    bool bringForward = false;

    engine::ui::UIWidget* LoadedControl() const { return loadedControl.Get(); }
    // False without a template or when it cannot be copied.
    bool Link();
    // False for a missing replacement or one without a widget at its root.
    bool Link(engine::GameObject* replacementTemplate);

    static void Describe(engine::Schema<ControlTemplateLinker>& s);

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::UIWidget> loadedControl;
};
