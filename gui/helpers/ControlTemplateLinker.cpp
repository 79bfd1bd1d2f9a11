/*
 * Copies a template object under this object, lays the copy out and announces it. Link() does the
 * whole job; Start and the overload that takes a replacement both end in it. The layout runs in a
 * fixed order, size, then centring, then offset, then depths, because the centring reads the final
 * size and the offset is added to whatever position came before it. OnControlWasLoaded comes last,
 * so its listeners get a finished control.
 */
#include "gui/helpers/ControlTemplateLinker.h"

#include "platform/ui/panels/UIPanel.h"

void ControlTemplateLinker::Start() {
    SceneBehaviourEx::Start();
    if (autoLoad) Link();
}

bool ControlTemplateLinker::Link(engine::GameObject* replacementTemplate) {
    // The check comes before the template is stored, so a refused replacement leaves both the
    // current template and the loaded control as they were.
    if (!replacementTemplate || !replacementTemplate->GetComponent<engine::ui::UIWidget>()) return false;
    templateObject.Set(replacementTemplate);
    return Link();
}

bool ControlTemplateLinker::Link() {
    auto* tpl = templateObject.Get(this);
    if (!tpl) return false;
    auto* copy = engine::GameObject::Instantiate(tpl);
    if (!copy) return false;
    copy->SetName(tpl->name());
    // The template's own local position is put back after the reparenting; it is the final base
    // position when centerInParent is off.
    const engine::Vector3 pos = copy->transform()->localPosition();
    copy->transform()->SetParent(transform(), false);
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalPosition(pos);

    // The earlier control is destroyed only once the new copy exists, so a missing template or a
    // failed copy leaves it in place.
    if (auto* old = loadedControl.Get()) engine::GameObject::Destroy(old->gameObject());
    auto* control = copy->GetComponent<engine::ui::UIWidget>();
    loadedControl = control;
    if (!control) {
        engine::Debug::LogError("The control template " + tpl->name() + " has no widget at its root");
        return false;
    }
    auto* own = GetComponent<engine::ui::UIWidget>();
    if (fitToParent && own) {
        control->SetDimensions(fitWidth ? own->width() : control->width(),
                               fitHeight ? own->height() : control->height());
        control->ResetAnchors();
    }
    if (centerInParent) {
        const engine::Vector2 p = control->pivotOffset();
        // Moves the pivot so that the control's middle falls on the parent's origin. With p.x = 0
        // and a width of 200, x becomes -100 and the control spans -100 to 100; with p.x = 0.5 it
        // is 0.
        copy->transform()->SetLocalPosition({(p.x - 0.5f) * control->width(), (p.y - 0.5f) * control->height(), 0});
    }
    copy->transform()->SetLocalPosition(copy->transform()->localPosition() + offset);
    control->UpdateAnchors();

    auto* panel = engine::ui::UIPanel::Find(transform());
    if (bringForward && panel) {
        // Depths are shifted, not replaced, so the copy keeps its inner order: a panel of depth 2
        // under a panel of depth 10 ends at 12. Inactive children are shifted too.
        for (auto* p : copy->GetComponentsInChildren<engine::ui::UIPanel>(true))
            p->SetDepth(p->depth() + panel->depth());
        if (own)
            for (auto* w : copy->GetComponentsInChildren<engine::ui::UIWidget>(true))
                w->SetDepth(w->depth() + own->depth());
    } else if (!bringForward) {
        // Without bringForward only the root widget gets a new depth; its children keep the
        // template's.
        if (own)
            control->SetDepth(own->depth());
        else if (panel)
            control->SetDepth(0);
    }
    control->MakePixelPerfect();
    OnControlWasLoaded.Raise(control);
    return true;
}

QM_COMPONENT(ControlTemplateLinker, "ControlTemplateLinker");

void ControlTemplateLinker::Describe(engine::Schema<ControlTemplateLinker>& s) {
    s.Field("template", &ControlTemplateLinker::templateObject)
        .Field("autoLoad", &ControlTemplateLinker::autoLoad)
        .Field("fitToParent", &ControlTemplateLinker::fitToParent)
        .Field("fitWidth", &ControlTemplateLinker::fitWidth)
        .Field("fitHeight", &ControlTemplateLinker::fitHeight)
        .Field("centerInParent", &ControlTemplateLinker::centerInParent)
        .Field("offset", &ControlTemplateLinker::offset)
        .Field("bringForward", &ControlTemplateLinker::bringForward);
}
