#pragma once
// A panel collects the widgets below it (down to the next panel): it orders them by depth, multiplies
// their alpha by its own, may clip them to a region, and is itself ordered among panels by depth.
#include <vector>

#include "platform/ui/layout/UIRect.h"
#include "platform/base/Event.h"

namespace engine::ui {

class UIWidget;

class UIPanel : public UIRect {
public:
    enum class Clipping { None, TextureMask, SoftClip, ConstrainButDontClip };
    enum class RenderQueue { Automatic, StartAt, Explicit };

    Clipping clipping = Clipping::None;
    RenderQueue renderQueue = RenderQueue::Automatic;
    int sortingOrder = 0;
    // Panels are ordered by sorting order before depth.
    bool useSortingOrder = false;
    Vector2 clipSoftness{4, 4};

    // Raised when the clip offset or region moves.
    Event<UIPanel*> onClipMove;

    // Every panel that is awake, active or not.
    static std::vector<UIPanel*> allPanels();
    // Panels that are enabled in an active hierarchy, in drawing order (sorting order when used, then depth).
    // The list is kept (no copy per call) and changes only when a call finds the panels changed, so a walk
    // over it must not enable, disable, make, destroy or reorder panels.
    static const std::vector<UIPanel*>& list();
    // Drawing order: -1 when `a` draws before `b`.
    static int CompareFunc(const UIPanel* a, const UIPanel* b);
    // The nearest panel at or above `t`.
    static UIPanel* Find(const Transform* t);

    float alpha() const override { return alpha_; }
    void SetAlpha(float value) override;
    int depth() const { return depth_; }
    void SetDepth(int value);

    // The first render queue of this panel's draw calls: computed from the panels drawn before it when
    // automatic.
    int startingRenderQueue() const;
    void SetStartingRenderQueue(int value) { startingRenderQueue_ = value; }
    // Draw calls the panel needs: one per run of widgets (in depth order) that share a material.
    int drawCallCount() const;
    // The widgets this panel draws (those whose nearest panel it is), in depth order.
    std::vector<UIWidget*> widgets() const;
    // The same into `out` (emptied first; its room is reused), for walks made every frame.
    void CollectWidgets(std::vector<UIWidget*>& out) const;

    bool hasClipping() const { return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask; }
    bool hasCumulativeClipping() const;
    Vector4 baseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(Vector4 region);
    Vector2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 offset);
    // The clip region with its offset applied (centre x, centre y, width, height), in local space; the
    // screen around the panel when it does not clip.
    Vector4 finalClipRegion() const;
    float width() const { return GetViewSize().x; }
    float height() const { return GetViewSize().y; }
    Vector2 GetViewSize() const;

    Corners localCorners() const override;
    Corners worldCorners() const override;

    // Moves the panel by `relative` (local units) while its clip region stays where it is on screen,
    // so that the content appears to move; raises onClipMove.
    void MoveContent(Vector3 relative);

    // The offset that brings the rectangle (in panel space) inside the clip region, or to cover it when
    // larger.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
    // Moves `target` so its widgets lie inside the region; true when it had to move.
    bool ConstrainTargetToBounds(Transform* target, bool immediate);

    bool IsVisible(Vector3 worldPos) const;
    bool IsVisible(const UIWidget* w) const;
    // Asks for a redraw; headless, it counts the requests.
    void Refresh() { ++refreshCount_; }
    int refreshCount() const { return refreshCount_; }

    // Renumbers the depths of all panels to 0, 1, 2... keeping their order (equal depths stay equal).
    static void NormalizeDepths();

    static void Describe(Schema<UIPanel>& s) {
        s.Base<UIRect>()
            .Field("alpha", &UIPanel::alpha_)
            .Field("depth", &UIPanel::depth_)
            .Field("clipping", &UIPanel::clipping)
            .Field("clipRegion", &UIPanel::baseClipRegion_)
            .Field("clipOffset", &UIPanel::clipOffset_)
            .Field("clipSoftness", &UIPanel::clipSoftness)
            .Field("renderQueue", &UIPanel::renderQueue)
            .Field("startingRenderQueue", &UIPanel::startingRenderQueue_)
            .Field("sortingOrder", &UIPanel::sortingOrder)
            .Field("useSortingOrder", &UIPanel::useSortingOrder)
            .AfterRead(&UIPanel::AfterConfigure);
    }
    void AfterConfigure();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAnchor() override;
    // Refills the changed widgets it draws.
    void LateUpdate() override;

private:
    float alpha_ = 1;
    int depth_ = 0;
    int startingRenderQueue_ = 3000;
    Vector4 baseClipRegion_;
    Vector2 clipOffset_;
    int refreshCount_ = 0;
};

QM_ENUM_NAMES(UIPanel::Clipping, {UIPanel::Clipping::None, "None"}, {UIPanel::Clipping::TextureMask, "TextureMask"},
              {UIPanel::Clipping::SoftClip, "SoftClip"},
              {UIPanel::Clipping::ConstrainButDontClip, "ConstrainButDontClip"});
QM_ENUM_NAMES(UIPanel::RenderQueue, {UIPanel::RenderQueue::Automatic, "Automatic"},
              {UIPanel::RenderQueue::StartAt, "StartAt"}, {UIPanel::RenderQueue::Explicit, "Explicit"});

}  // namespace engine::ui
