/*
 * Ties a rectangle's sides to other transforms and walks up the hierarchy for its parent
 * rectangle, root and combined alpha. Start places the rectangle in any update mode, while
 * OnEnable and Update first consult updateAnchors. Placement goes through UpdateAnchors to the
 * subclass's OnAnchor, which can ask AnchorSide where a target's side lies.
 */
#include "platform/ui/layout/UIRect.h"

#include "platform/ui/panels/UIRoot.h"

namespace engine::ui {
namespace {
// A target that is the rectangle's own transform counts as none, since a side can't be placed by
// itself.
bool HasTarget(const UIRect* self, const UIRect::AnchorPoint& a) {
    Transform* t = a.target.Get(self);
    return t && t != self->transform();
}
}  // namespace

bool UIRect::isAnchoredHorizontally() const { return HasTarget(this, leftAnchor) || HasTarget(this, rightAnchor); }
bool UIRect::isAnchoredVertically() const { return HasTarget(this, bottomAnchor) || HasTarget(this, topAnchor); }

UIRect* UIRect::parentRect() const {
    Transform* t = transform() ? transform()->parent() : nullptr;
    for (; t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<UIRect>()) return r;
    return nullptr;
}

UIRoot* UIRect::root() const { return gameObject() ? gameObject()->GetComponentInParent<UIRoot>() : nullptr; }

float UIRect::finalAlpha() const {
    const UIRect* p = parentRect();
    return p ? p->finalAlpha() * alpha() : alpha();
}

Corners UIRect::GetSides(const Transform* relativeTo) const {
    Corners c = worldCorners();
    Corners sides = {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f, (c[0] + c[3]) * 0.5f};
    if (relativeTo)
        for (auto& s : sides) s = relativeTo->InverseTransformPoint(s);
    return sides;
}

void UIRect::SetAnchor(Transform* t, int left, int bottom, int right, int top) {
    leftAnchor.Set(t, 0, left);
    rightAnchor.Set(t, 1, right);
    bottomAnchor.Set(t, 0, bottom);
    topAnchor.Set(t, 1, top);
    ResetAndUpdateAnchors();
}

void UIRect::ClearAnchors() {
    // Only the targets go; the relative and absolute values stay, and the rectangle is not moved.
    for (AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) a->target.Set(nullptr);
}

void UIRect::ResetAnchors() {
    for (AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) a->target.Refresh();
}

void UIRect::UpdateAnchors() {
    if (gameObject() && isAnchored()) OnAnchor();
}

void UIRect::ParentHasChanged() { ResetAnchors(); }

float UIRect::AnchorSide(const AnchorPoint& a, int axis, const Transform* relativeTo) const {
    Transform* t = a.target.Get(this);
    // 0 is also a valid coordinate, so a caller must check for a target first, as
    // UIPanel::OnAnchor does.
    if (!t) return 0;
    if (auto* r = t->gameObject()->GetComponent<UIRect>()) {
        Corners s = r->GetSides(relativeTo);
        // With sides at x 100 and 300, relative 0.25 and absolute 10 give 160. Being unclamped, a
        // relative below 0 or above 1 lands outside the target.
        float v = axis == 0 ? mathf::LerpUnclamped(s[0].x, s[2].x, a.relative) : mathf::LerpUnclamped(s[3].y, s[1].y, a.relative);
        return v + static_cast<float>(a.absolute);
    }
    // A target without a UIRect is a single point, so `relative` plays no part.
    Vector3 p = relativeTo ? relativeTo->InverseTransformPoint(t->position()) : t->position();
    return (axis == 0 ? p.x : p.y) + static_cast<float>(a.absolute);
}

void UIRect::OnEnable() {
    // Before the first Start this does nothing; Start does the placing then.
    if (started_ && updateAnchors == AnchorUpdate::OnEnable) UpdateAnchors();
}

void UIRect::Start() {
    started_ = true;
    UpdateAnchors();
}

void UIRect::Update() {
    if (updateAnchors == AnchorUpdate::OnUpdate) UpdateAnchors();
}

}  // namespace engine::ui
