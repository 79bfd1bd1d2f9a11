/*
 * Snaps a scrolled row to an item. Recenter finds the scroll view, picks the active child nearest
 * to the view's left edge, may step on by one item, limits the choice to the last full view and
 * passes it to CenterOn, which starts a spring on the panel. The end of a drag on the view or on
 * either scroll bar leads back to Recenter. The centred item is remembered between calls, because
 * the step to a neighbour depends on it.
 */
#include "UIItemsListAlligner.h"

#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/SpringPanel.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/panels/UIScrollView.h"

using engine::Vector3;

void UIItemsListAlligner::Describe(engine::Schema<UIItemsListAlligner>& s) {
    s.Field("springStrength", &UIItemsListAlligner::springStrength)
        .Field("nextPageThreshold", &UIItemsListAlligner::nextPageThreshold)
        .Field("visibleCount", &UIItemsListAlligner::visibleCount)
        .AfterRead([](UIItemsListAlligner& a) { a.nextPageThreshold = std::fabs(a.nextPageThreshold); });
}

void UIItemsListAlligner::OnEnable() {
    Recenter();
    // Recenter may already have connected the handlers; connecting again is harmless because
    // Listen drops old connections first. If no view was found, the component has disabled itself
    // and there is nothing to listen to.
    if (mScrollView) Listen(true);
}

void UIItemsListAlligner::OnDisable() { Listen(false); }

void UIItemsListAlligner::OnDragFinished() {
    // Recenter is public and can connect the handlers while the component is disabled, hence the
    // check.
    if (enabled()) Recenter();
}

void UIItemsListAlligner::Listen(bool on) {
    auto drop = [](auto* owner, engine::Connection& c) {
        if (owner && c) owner->onDragFinished.Remove(c);
        c = {};
    };
    engine::ui::UIScrollView* view = mScrollView.Get();
    engine::ui::UIProgressBar* h = view ? view->horizontalScrollBar.Get(view) : nullptr;
    engine::ui::UIProgressBar* v = view ? view->verticalScrollBar.Get(view) : nullptr;
    // Old connections go first in either case, so repeated calls leave one handler per source. The
    // handlers capture `this`, which is why OnDisable has to remove them.
    drop(view, dragFinished_);
    drop(h, horizontalFinished_);
    drop(v, verticalFinished_);
    if (!on || !view) return;
    dragFinished_ = view->onDragFinished.Add([this] { OnDragFinished(); });
    if (h) horizontalFinished_ = h->onDragFinished.Add([this] { OnDragFinished(); });
    if (v) verticalFinished_ = v->onDragFinished.Add([this] { OnDragFinished(); });
}

Vector3 UIItemsListAlligner::GetPanelCenter(engine::ui::Pivot side) const {
    engine::ui::UIPanel* panel = mScrollView ? mScrollView->panel() : nullptr;
    if (!panel) return transform()->position();
    const engine::ui::Corners c = panel->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    auto mid = [](Vector3 a, Vector3 b) { return Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f}; };
    if (side == engine::ui::Pivot::Left) return mid(c[0], c[1]);
    if (side == engine::ui::Pivot::Right) return mid(c[2], c[3]);
    // The middle between two opposite corners is the centre of the panel.
    return mid(c[0], c[2]);
}

void UIItemsListAlligner::Recenter() {
    if (!mScrollView) {
        engine::Transform* parent = transform()->parent();
        mScrollView = parent ? parent->gameObject()->GetComponentInParent<engine::ui::UIScrollView>() : nullptr;
        if (!mScrollView) {
            engine::Debug::LogWarning("UIItemsListAlligner requires UIScrollView on a parent object in order to work");
            SetEnabled(false);
            return;
        }
        Listen(true);
    }
    engine::ui::UIPanel* panel = mScrollView->panel();
    engine::Transform* self = transform();
    if (!panel || self->childCount() == 0) return;

    std::vector<engine::Transform*> items;
    if (auto* grid = GetComponent<engine::ui::UIGrid>()) {
        // With a grid, both settings are derived anew on each call and replace the stored ones:
        // cells 200 wide in a clip region 600 wide give a threshold of 100 and 3 visible items.
        nextPageThreshold = grid->cellWidth * 0.5f;
        if (grid->cellWidth > 0)
            visibleCount = static_cast<int>(std::lround(panel->baseClipRegion().z / grid->cellWidth));
        items = grid->GetChildList();
    }

    const Vector3 panelCenter = GetPanelCenter(engine::ui::Pivot::Left);
    Vector3 velocity = mScrollView->currentMomentum * mScrollView->momentumAmount;
    const Vector3 move = engine::ui::uimath::SpringDampen(velocity, 9, 2);
    // Shifts the search point against the remaining momentum: a row still gliding left is searched
    // further to the right, so a quick flick lands on a later item.
    const Vector3 pick = panelCenter - move * 0.01f;

    int index = 0;
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Transform* child = self->GetChild(i);
        if (!child->gameObject()->activeInHierarchy()) continue;
        const Vector3 d = child->position() - pick;
        const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        // The strict comparison keeps the earlier child on a tie. If no child is active, `closest`
        // stays null.
        if (sq < best) {
            best = sq;
            closest = child;
            index = i;
        }
    }

    const auto* touch = engine::ui::UICamera::currentTouch();
    // Steps only if the nearest item is the one already centred, so a drag that has changed the
    // item is not counted twice. In a horizontal view with a threshold of 100, a drag of -120
    // moves to the next item and +120 to the previous one.
    if (nextPageThreshold > 0 && touch && closest && mCenteredObject.Get() == closest->gameObject()) {
        const engine::Vector2 total = touch->totalDelta;
        float d;
        if (mScrollView->movement == engine::ui::UIScrollView::Movement::Horizontal)
            d = total.x;
        else if (mScrollView->movement == engine::ui::UIScrollView::Movement::Vertical)
            d = total.y;
        else
            d = std::sqrt(total.x * total.x + total.y * total.y);
        if (d > nextPageThreshold && index > 0) {
            closest = self->GetChild(--index);
        } else if (d < -nextPageThreshold && index < self->childCount() - 1) {
            closest = self->GetChild(++index);
        }
    }

    // Never past the last full view; with fewer items than fit, the first item.
    const int k = static_cast<int>(items.size()) - visibleCount;
    // With 10 items and 3 visible, k is 7, so index 8 is pulled back to item 7 and the view shows
    // 7 to 9. With 2 items k is -1 and item 0 is taken. Without a grid the list is empty and no
    // limit applies.
    if (!items.empty() && index >= k) closest = items[static_cast<std::size_t>(std::max(k, 0))];

    CenterOn(closest, panelCenter);
}

void UIItemsListAlligner::CenterOn(engine::Transform* target) {
    if (mScrollView && mScrollView->panel()) CenterOn(target, GetPanelCenter(engine::ui::Pivot::Left));
}

void UIItemsListAlligner::CenterOn(engine::Transform* target, Vector3 panelCenter) {
    engine::ui::UIPanel* panel = mScrollView ? mScrollView->panel() : nullptr;
    if (target && panel) {
        mCenteredObject = target->gameObject();
        engine::Transform* pt = panel->transform();
        const Vector3 c = pt->InverseTransformPoint(target->position());
        const engine::Bounds b = engine::ui::uimath::CalculateAbsoluteWidgetBounds(target);
        // Half the item's width is added so that its left edge, not its middle, meets the given
        // point: for an edge at 0 and a width of 200 the item's position goes to 100. The bounds
        // are in world units, so the sum is made before the change to panel space.
        const Vector3 q = pt->InverseTransformPoint(panelCenter + Vector3{b.size().x * 0.5f, 0, 0});
        Vector3 offset = c - q;
        // An axis the view cannot scroll must not be moved by the spring.
        if (!mScrollView->canMoveHorizontally()) offset.x = 0;
        if (!mScrollView->canMoveVertically()) offset.y = 0;
        offset.z = 0;
        if (auto* spring =
                engine::ui::SpringPanel::Begin(panel->gameObject(), pt->localPosition() - offset, springStrength))
            spring->onFinished = onFinished;
    } else {
        mCenteredObject = nullptr;
    }
    // Raised as the spring starts, not on arrival, and with null when there is no target or panel.
    onCenter.Raise(mCenteredObject.Get());
}

QM_COMPONENT(UIItemsListAlligner, "UIItemsListAlligner");
