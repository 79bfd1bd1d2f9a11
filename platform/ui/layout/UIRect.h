#pragma once
// Base of widgets and panels: a rectangle with an alpha that multiplies down the hierarchy, and four
// anchors that tie its sides to other rectangles or objects.
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIRoot;

class UIRect : public Behaviour {
public:
    // One side's anchor: the side sits at `relative` of the way across the target (0 its left or bottom
    // side, 0.5 its centre, 1 its right or top side), plus `absolute` pixels.
    struct AnchorPoint {
        ObjectRef<Transform> target;
        float relative = 0;
        int absolute = 0;
        void Set(Transform* t, float rel, int abs) {
            target.Set(t);
            relative = rel;
            absolute = abs;
        }
        void Set(float rel, int abs) {
            relative = rel;
            absolute = abs;
        }
    };

    enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };

    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

    bool isAnchored() const { return isAnchoredHorizontally() || isAnchoredVertically(); }
    bool isAnchoredHorizontally() const;
    bool isAnchoredVertically() const;
    virtual bool canBeAnchored() const { return true; }

    // The nearest rectangle above this one (not itself), and the root of the hierarchy.
    UIRect* parentRect() const;
    UIRoot* root() const;

    virtual float alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    // Own alpha times that of every rectangle above.
    float finalAlpha() const;

    virtual Corners localCorners() const = 0;
    virtual Corners worldCorners() const = 0;
    // Midpoints of the left, top, right and bottom sides, in the local space of `relativeTo` (world when null).
    virtual Corners GetSides(const Transform* relativeTo) const;

    // Anchors all four sides to `t` with the given pixel offsets (relative 0 for left/bottom, 1 for right/top).
    void SetAnchor(Transform* t, int left, int bottom, int right, int top);
    void SetAnchor(GameObject* go) { SetAnchor(go ? go->transform() : nullptr, 0, 0, 0, 0); }
    void ClearAnchors();
    // Drops cached targets so that the next update looks them up again.
    void ResetAnchors();
    // Places this rectangle by its anchors now.
    void UpdateAnchors();
    void ResetAndUpdateAnchors() {
        ResetAnchors();
        UpdateAnchors();
    }

    // Tells the rectangle its place in the hierarchy changed (cached parents are forgotten).
    virtual void ParentHasChanged();

    static void Describe(Schema<UIRect>& s) {
        s.RoundsNumbers()
            .Field("leftAnchor", &UIRect::leftAnchor, &AnchorPoint::target)
            .Field("leftRelative", &UIRect::leftAnchor, &AnchorPoint::relative)
            .Field("leftAbsolute", &UIRect::leftAnchor, &AnchorPoint::absolute)
            .Field("rightAnchor", &UIRect::rightAnchor, &AnchorPoint::target)
            .Field("rightRelative", &UIRect::rightAnchor, &AnchorPoint::relative)
            .Field("rightAbsolute", &UIRect::rightAnchor, &AnchorPoint::absolute)
            .Field("bottomAnchor", &UIRect::bottomAnchor, &AnchorPoint::target)
            .Field("bottomRelative", &UIRect::bottomAnchor, &AnchorPoint::relative)
            .Field("bottomAbsolute", &UIRect::bottomAnchor, &AnchorPoint::absolute)
            .Field("topAnchor", &UIRect::topAnchor, &AnchorPoint::target)
            .Field("topRelative", &UIRect::topAnchor, &AnchorPoint::relative)
            .Field("topAbsolute", &UIRect::topAnchor, &AnchorPoint::absolute)
            .Field("updateAnchors", &UIRect::updateAnchors);
    }

protected:
    // Applies the anchors to the rectangle's own geometry.
    virtual void OnAnchor() = 0;
    // The position of one anchor's side on its axis (0 = x, 1 = y) in the local space of `relativeTo`.
    float AnchorSide(const AnchorPoint& a, int axis, const Transform* relativeTo) const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    bool started_ = false;
};

QM_ENUM_NAMES(UIRect::AnchorUpdate, {UIRect::AnchorUpdate::OnEnable, "OnEnable"},
              {UIRect::AnchorUpdate::OnUpdate, "OnUpdate"}, {UIRect::AnchorUpdate::OnStart, "OnStart"});

}  // namespace engine::ui
