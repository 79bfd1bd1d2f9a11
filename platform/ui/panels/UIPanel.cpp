/*
 * Keeps the registry of panels, sorts panels and their widgets into drawing order, and works out
 * clip regions, visibility and render queues from them. Awake and OnDestroy maintain the registry,
 * which list() filters and sorts for startingRenderQueue. Region questions go through
 * finalClipRegion, which adds the clip offset to the base region, so scrolling and constraining
 * agree on one rectangle. Nested panels are handled by climbing with Find from each panel's
 * parent.
 */
#include "platform/ui/panels/UIPanel.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {
namespace {
std::vector<Ref<UIPanel>>& Registry() {
    static NoDestructor<std::vector<Ref<UIPanel>>> panels;
    return *panels;
}

// Touching edges count as inside: a region centred at 0 and 100 wide still accepts a box that
// starts at x 50.
bool InsideRegion(Vector4 r, Vector2 lo, Vector2 hi) {
    const float hx = r.z * 0.5f, hy = r.w * 0.5f;
    return hi.x >= r.x - hx && lo.x <= r.x + hx && hi.y >= r.y - hy && lo.y <= r.y + hy;
}
}  // namespace

QM_COMPONENT(UIPanel, "UIPanel");

void UIPanel::Awake() { Registry().push_back(this); }

void UIPanel::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<UIPanel>& r) { return !r || r.Get() == this; });
}

// Reading the fields writes alpha_ directly, past the clamp in SetAlpha, so the range 0 to 1 is
// restored here.
void UIPanel::AfterConfigure() { alpha_ = mathf::Clamp01(alpha_); }

std::vector<UIPanel*> UIPanel::allPanels() {
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<UIPanel>& r) { return !r; });
    std::vector<UIPanel*> out;
    for (auto& r : reg) out.push_back(r.Get());
    return out;
}

const std::vector<UIPanel*>& UIPanel::list() {
    static NoDestructor<std::vector<UIPanel*>> kept, next;
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<UIPanel>& r) { return !r; });
    // Built in a second buffer, so that the kept list, which a caller may be walking, is untouched
    // while the two are compared.
    next->clear();
    for (auto& r : reg)
        if (r->isActiveAndEnabled()) next->push_back(r.Get());
    // A stable insertion sort: panels are few, and it needs no scratch memory.
    auto& order = *next;
    for (std::size_t i = 1; i < order.size(); ++i) {
        UIPanel* p = order[i];
        std::size_t j = i;
        for (; j > 0 && CompareFunc(p, order[j - 1]) < 0; --j) order[j] = order[j - 1];
        order[j] = p;
    }
    // Unchanged, the kept list is left as it is, so that a walk over it may ask again.
    if (*kept != order) *kept = order;
    return *kept;
}

int UIPanel::CompareFunc(const UIPanel* a, const UIPanel* b) {
    if (a == b) return 0;
    // One panel using its sorting order is enough to compare both values. If they are equal, depth
    // decides, then the instance ID, so two different panels do not tie.
    if (a->useSortingOrder || b->useSortingOrder) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder ? -1 : 1;
    }
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_ ? -1 : 1;
    return a->GetInstanceID() < b->GetInstanceID() ? -1 : 1;
}

UIPanel* UIPanel::Find(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) return p;
    return nullptr;
}

void UIPanel::SetAlpha(float value) { alpha_ = mathf::Clamp01(value); }

void UIPanel::SetDepth(int value) { depth_ = value; }

std::vector<UIWidget*> UIPanel::widgets() const {
    std::vector<UIWidget*> out;
    CollectWidgets(out);
    return out;
}

void UIPanel::CollectWidgets(std::vector<UIWidget*>& out) const {
    out.clear();
    if (!gameObject()) return;
    gameObject()->GetComponentsInChildren<UIWidget>(out, false);
    // The search goes through nested panels too, so widgets that belong to a nearer panel are
    // dropped here.
    std::erase_if(out, [this](const UIWidget* w) { return !w->enabled() || w->panel() != this; });
    // By depth, ties in collection order: a plain sort of (depth, place) keys needs no scratch memory of
    // its own, and the keys' room is kept.
    static NoDestructor<std::vector<std::pair<int, std::size_t>>> keys;
    static NoDestructor<std::vector<UIWidget*>> unsorted;
    keys->clear();
    for (std::size_t i = 0; i < out.size(); ++i) keys->emplace_back(out[i]->depth(), i);
    std::sort(keys->begin(), keys->end());
    // The sorted order is written back into `out`, which would overwrite widgets still to be read
    // if there were no copy.
    unsorted->assign(out.begin(), out.end());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*unsorted)[(*keys)[i].second];
}

int UIPanel::drawCallCount() const {
    static NoDestructor<std::vector<UIWidget*>> drawn;
    CollectWidgets(*drawn);
    int calls = 0;
    const std::string* last = nullptr;
    for (UIWidget* w : *drawn) {
        const std::string& key = w->materialKey();
        // Widgets without a material neither add a call nor end a run. Keys A, A, B, A make 3
        // calls, while A, empty, A makes 1.
        if (key.empty()) continue;
        if (!last || key != *last) ++calls;
        last = &key;
    }
    return calls;
}

int UIPanel::startingRenderQueue() const {
    if (renderQueue != RenderQueue::Automatic) return startingRenderQueue_;
    int queue = 3000;
    // Walks the panels drawn earlier until it meets this one. After an automatic panel with 4
    // calls the queue is 3004; a StartAt panel at 3100 with 2 calls then sets it to 3102, and an
    // Explicit one at 3200 raises it to 3201.
    for (UIPanel* p : list()) {
        if (p == this) return queue;
        const int calls = p->drawCallCount();
        switch (p->renderQueue) {
            case RenderQueue::Automatic:
                queue += calls;
                break;
            case RenderQueue::StartAt:
                queue = p->startingRenderQueue_ + calls;
                break;
            case RenderQueue::Explicit:
                queue = std::max(queue, p->startingRenderQueue_ + 1);
                break;
        }
    }
    // Reached when this panel is not in the list, for example because it is disabled: it gets the
    // queue after all listed panels.
    return queue;
}

bool UIPanel::hasCumulativeClipping() const {
    // The climb must go on from the parent: Find also looks at the transform it is given, so
    // passing the panel's own would return the same panel forever.
    for (const UIPanel* p = this; p; p = Find(p->transform()->parent()))
        if (p->hasClipping()) return true;
    return false;
}

void UIPanel::SetBaseClipRegion(Vector4 region) {
    if (region == baseClipRegion_) return;
    baseClipRegion_ = region;
    // Raised after the region is stored, so handlers read the new value; setting an equal region
    // raises nothing.
    onClipMove.Raise(this);
}

void UIPanel::SetClipOffset(Vector2 offset) {
    if (offset == clipOffset_) return;
    clipOffset_ = offset;
    onClipMove.Raise(this);
}

Vector2 UIPanel::GetViewSize() const {
    // ConstrainButDontClip uses the region here as well, although hasClipping() is false for it.
    if (clipping != Clipping::None) return {baseClipRegion_.z, baseClipRegion_.w};
    const UIRoot* r = root();
    if (!r) return UIRoot::screenSize();
    return {r->activeWidth(), static_cast<float>(r->activeHeight())};
}

Vector4 UIPanel::finalClipRegion() const {
    if (clipping != Clipping::None)
        return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
                baseClipRegion_.w};
    // The screen, centred on the root.
    const Vector2 size = GetViewSize();
    Vector3 centre;
    if (const UIRoot* r = root(); r && transform())
        centre = transform()->InverseTransformPoint(r->transform()->position());
    return {centre.x, centre.y, size.x, size.y};
}

Corners UIPanel::localCorners() const {
    const Vector4 r = finalClipRegion();
    const float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
    // The order is bottom left, top left, top right, bottom right; UIRect::GetSides relies on it
    // to pair corners into sides.
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

Corners UIPanel::worldCorners() const {
    Corners c = localCorners();
    if (transform())
        for (auto& p : c) p = transform()->TransformPoint(p);
    return c;
}

void UIPanel::MoveContent(Vector3 relative) {
    if (!transform()) return;
    transform()->SetLocalPosition(transform()->localPosition() + relative);
    // The offset takes the opposite step: moving by 10 from position 0 and offset 0 gives position
    // 10 and offset -10, so the region's centre keeps its place in the parent.
    SetClipOffset({clipOffset_.x - relative.x, clipOffset_.y - relative.y});
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    const Vector4 r = finalClipRegion();
    Vector2 soft = clipping == Clipping::SoftClip ? clipSoftness : Vector2{};
    // Soft edges shrink the usable area: a width of 200 with softness 4 leaves 96 on each side of
    // the centre. The floor of 0 stops a softness larger than half the region from turning it
    // inside out.
    const float hx = std::max(0.f, r.z * 0.5f - soft.x), hy = std::max(0.f, r.w * 0.5f - soft.y);
    Vector2 off = uimath::ConstrainOffset(min, max, {r.x - hx, r.y - hy}, {r.x + hx, r.y + hy});
    return {off.x, off.y, 0};
}

bool UIPanel::ConstrainTargetToBounds(Transform* target, bool immediate) {
    if (!target || !transform()) return false;
    Bounds b = uimath::CalculateRelativeWidgetBounds(transform(), target);
    Vector3 off = CalculateConstrainOffset(b.min().xy(), b.max().xy());
    // Tiny offsets count as already in place, so rounding errors don't report a move.
    if (off.Magnitude() < 0.001f) return false;
    // Headless there is nothing to animate: the target moves at once either way.
    (void)immediate;
    // Subtracting the transformed origin removes the panel's own position and leaves a pure
    // displacement in world space.
    Vector3 world = transform()->TransformPoint(off) - transform()->TransformPoint({});
    target->SetPosition(target->position() + world);
    return true;
}

bool UIPanel::IsVisible(Vector3 worldPos) const {
    // The point must lie inside the region of each clipping panel on the way up; panels that don't
    // clip are passed over.
    for (const UIPanel* p = this; p; p = Find(p->transform()->parent())) {
        if (!p->hasClipping()) continue;
        Vector3 l = p->transform()->InverseTransformPoint(worldPos);
        if (!InsideRegion(p->finalClipRegion(), l.xy(), l.xy())) return false;
    }
    return true;
}

bool UIPanel::IsVisible(const UIWidget* w) const {
    if (!w) return false;
    const Corners wc = w->worldCorners();
    for (const UIPanel* p = this; p; p = Find(p->transform()->parent())) {
        if (!p->hasClipping()) continue;
        // A widget may be rotated relative to the panel, so its corners are enclosed in an upright
        // box in panel space. Starting from inverted infinities lets the first corner set both
        // limits. The test is on that box, so a widget can pass when only its box overlaps the
        // region.
        Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        for (const Vector3& c : wc) {
            Vector3 l = p->transform()->InverseTransformPoint(c);
            lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
            hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
        }
        if (!InsideRegion(p->finalClipRegion(), lo, hi)) return false;
    }
    return true;
}

void UIPanel::LateUpdate() {
    for (UIWidget* w : widgets()) {
        // Done before onRender, so the callback runs after the widget's pending changes have been
        // applied.
        if (w->hasChanged()) w->UpdateGeometry();
        if (w->onRender && w->isVisible()) {
            auto callback = w->onRender;  // it may clear or replace itself
            callback(nullptr);
        }
    }
}

void UIPanel::NormalizeDepths() {
    // Takes inactive panels along as well, so that they keep their place among the others when
    // they are enabled later.
    auto panels = allPanels();
    if (panels.empty()) return;
    std::stable_sort(panels.begin(), panels.end(), [](const UIPanel* a, const UIPanel* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->GetInstanceID() < b->GetInstanceID();
    });
    int rank = 0;
    int previous = panels.front()->depth_;
    for (UIPanel* p : panels) {
        // Compares original depths, which is why `previous` is saved before depth_ is overwritten.
        // Depths -5, 3, 3, 10 become 0, 1, 1, 2.
        if (p->depth_ != previous) {
            previous = p->depth_;
            ++rank;
        }
        p->depth_ = rank;
    }
}

void UIPanel::OnAnchor() {
    // Anchors shape only the clip region, never the transform, so without clipping there is
    // nothing to place.
    if (clipping == Clipping::None || !transform()) return;
    Transform* parent = transform()->parent();
    const Vector3 pos = transform()->localPosition();
    const Vector4 r = finalClipRegion();
    // The current sides are taken in the parent's space, where the anchors are measured too; a
    // side without an anchor keeps this value.
    float lt = pos.x + r.x - r.z * 0.5f, rt = pos.x + r.x + r.z * 0.5f;
    float bt = pos.y + r.y - r.w * 0.5f, tt = pos.y + r.y + r.w * 0.5f;
    auto has = [this](const AnchorPoint& a) {
        Transform* t = a.target.Get(this);
        return t && t != transform();
    };
    if (has(leftAnchor)) lt = AnchorSide(leftAnchor, 0, parent);
    if (has(rightAnchor)) rt = AnchorSide(rightAnchor, 0, parent);
    if (has(bottomAnchor)) bt = AnchorSide(bottomAnchor, 1, parent);
    if (has(topAnchor)) tt = AnchorSide(topAnchor, 1, parent);
    // Goes back from parent space to the base region, taking out the offset that finalClipRegion
    // adds. Sides 0 and 200 with position 20 and offset -10 give centre 90 and width 200. Sides
    // that cross give size 0 instead of a negative one.
    SetBaseClipRegion({(lt + rt) * 0.5f - pos.x - clipOffset_.x, (bt + tt) * 0.5f - pos.y - clipOffset_.y,
                       std::max(0.f, rt - lt), std::max(0.f, tt - bt)});
}

}  // namespace engine::ui
