/*
 * A set of independent components, each answering an engine or input callback and sharing no state
 * with the others. Only the triple-click trigger keeps a history between calls; the rest act on
 * the current state of their object or of the object they refer to.
 */
#include "gui/helpers/SmallHelpers.h"

#include "core/startup/Platformer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/panels/UIPanel.h"

void UIEventTriggerAdvanced::OnPress(bool isPressed) {
    if (isPressed) return;
    float t = engine::Time::unscaledTime();
    // Counts the earlier releases still missing for a triple click. Releases at 10.0, 10.4 and
    // 10.8 bring it to 0 and raise the event; a fourth at 10.9 takes it to -1, so the same run
    // does not raise twice.
    int n = 2;
    for (float stored : previousClickTimes) {
        if (t > stored + 1) break;
        --n;
        // From here t is the start of the run, and that is what gets stored, so the 1 s is
        // measured from the first release and not between neighbours. After 10.0 and 10.4, a
        // release at 11.2 starts a new run.
        t = stored;
    }
    if (n == 0) {
        auto* collider = GetComponent<engine::Collider>();
        if (collider && collider->enabled()) onTripleClick.Raise();
    }
    previousClickTimes.push_front(t);
    if (previousClickTimes.size() > 3) previousClickTimes.pop_back();
}

void VisibilityTrigger::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (auto* r = GetComponent<engine::Renderer>())
        r->SetReportVisibility(true);
    else
        engine::Debug::LogWarning("VisibilityTrigger has no renderer on " + gameObject()->name());
}

void UIInputSpriteChanger::OnSelect(bool selected) {
    auto* sprite = Sprite.Get(this);
    if (!sprite) return;
    // Without a configured default, the name shown at the first focus change is kept. This must
    // precede the change below, or the focused sprite could become the default.
    if (defaultSpriteName.empty()) defaultSpriteName = sprite->spriteName();
    sprite->SetSpriteName(selected ? FocusedSpriteName : defaultSpriteName);
}

void UIInputFocusActivator::OnSelect(bool selected) {
    if (auto* go = FocusObject.Get(this)) go->SetActive(selected);
}

void OptimizedDeactivator::Awake() {
    if (Platformer::IsOptimizationNeeded()) gameObject()->SetActive(false);
}

void UIBlur::Update() {
    // The panel is looked up anew each frame, so moving the object under another panel needs no
    // extra call.
    if (auto* panel = engine::ui::UIPanel::Find(transform())) panel->Refresh();
}

QM_COMPONENT(UIEventTriggerAdvanced, "UIEventTriggerAdvanced");
QM_COMPONENT(VisibilityTrigger, "VisibilityTrigger");
QM_COMPONENT(UIInputSpriteChanger, "UIInputSpriteChanger");
QM_COMPONENT(UIInputFocusActivator, "UIInputFocusActivator");
QM_COMPONENT(OptimizedDeactivator, "OptimizedDeactivator");
QM_COMPONENT(UIBlur, "UIBlur");

void UIEventTriggerAdvanced::Describe(engine::Schema<UIEventTriggerAdvanced>& s) {
    s.RoundsNumbers()
        .Field("maxClickHistory", &UIEventTriggerAdvanced::maxClickHistory)
        .Field("clickDelay", &UIEventTriggerAdvanced::clickDelay);
}

void UIInputSpriteChanger::Describe(engine::Schema<UIInputSpriteChanger>& s) {
    s.Field("Sprite", &UIInputSpriteChanger::Sprite)
        .Field("FocusedSpriteName", &UIInputSpriteChanger::FocusedSpriteName)
        .Field("defaultSpriteName", &UIInputSpriteChanger::defaultSpriteName);
}

void UIInputFocusActivator::Describe(engine::Schema<UIInputFocusActivator>& s) {
    s.Field("FocusObject", &UIInputFocusActivator::FocusObject);
}
