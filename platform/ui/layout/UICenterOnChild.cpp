/*
 * Brings a child to the middle of the view by moving the panel, not the child. The end of a drag
 * leads to Recenter, which picks the nearest active child and hands it to CenterOn; that starts a
 * spring on the panel, whose arrival raises onFinished. CenterOn can also be called directly with
 * a chosen child.
 */
#include "platform/ui/layout/UICenterOnChild.h"

#include <limits>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/panels/SpringPanel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"

namespace engine::ui {

void UICenterOnChild::Start() {
    if (auto* view = ScrollView()) {
        // Remembered for OnDestroy: after a change of parent, ScrollView() could find a different
        // view and the handler would stay on this one.
        hooked_ = Ref<UIScrollView>(view);
        dragFinished_ = view->onDragFinished.Add([self = Ref<UICenterOnChild>(this)] {
            // The subscription outlasts disabling, so the enabled state is checked when the drag
            // ends.
            if (auto* c = self.Get(); c && c->enabled()) c->Recenter();
        });
    }
}

void UICenterOnChild::OnDestroy() {
    if (auto* view = hooked_.Get()) view->onDragFinished.Remove(dragFinished_);
}

UIScrollView* UICenterOnChild::ScrollView() const {
    // Starts at the parent, so a scroll view on this same object is not considered.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* view = t->gameObject()->GetComponent<UIScrollView>()) return view;
    return nullptr;
}

Vector3 UICenterOnChild::PanelCentre() const {
    auto* view = ScrollView();
    auto* panel = view ? view->panel() : nullptr;
    if (!panel) return transform()->position();
    const auto corners = panel->worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

void UICenterOnChild::Recenter() {
    const Vector3 centre = PanelCentre();
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < transform()->childCount(); ++i) {
        Transform* child = transform()->GetChild(i);
        if (!child->gameObject()->activeInHierarchy()) continue;
        const Vector3 d = child->position() - centre;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        // Squared distances order the same as real ones, and the strict comparison keeps the
        // earlier child on a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = child;
        }
    }
    if (best) CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target) {
    auto* view = ScrollView();
    auto* panel = view ? view->panel() : nullptr;
    if (!target || !panel) return;
    centered_ = Ref<GameObject>(target->gameObject());
    Transform* panelT = panel->transform();
    const Vector3 offset =
        panelT->InverseTransformPoint(target->position()) - panelT->InverseTransformPoint(PanelCentre());
    Vector3 local = panelT->localPosition();
    // An axis the view cannot scroll keeps its position. Otherwise the panel moves against the
    // offset: at local x 20 with an offset of 300 it goes to -280.
    local.x -= view->canMoveHorizontally() ? offset.x : 0;
    local.y -= view->canMoveVertically() ? offset.y : 0;
    // Comes before Begin so that it cannot act on the spring started there.
    view->DisableSpring();
    auto* spring = SpringPanel::Begin(panel->gameObject(), local, springStrength);
    if (!spring) return;
    spring->onFinished = [self = Ref<UICenterOnChild>(this)] {
        if (auto* c = self.Get()) c->onFinished.Raise();
    };
}

QM_COMPONENT(UICenterOnChild, "UICenterOnChild");

}  // namespace engine::ui
