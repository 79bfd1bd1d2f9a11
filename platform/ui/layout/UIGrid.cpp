/*
 * Gives each counted child a cell, shifts the block by the pivot and writes the local positions.
 * Start, AddChild, RemoveChild and a pending request seen by Update all end in Reposition. The
 * child list is rebuilt on every query, so an index from GetIndex holds only until children, their
 * active state or their sort keys change.
 */
#include "platform/ui/layout/UIGrid.h"

#include <algorithm>

#include "platform/ui/panels/UIPanel.h"

namespace engine::ui {

QM_COMPONENT(UIGrid, "UIGrid");

std::vector<Transform*> LayoutChildren(const Transform* t, bool hideInactive) {
    std::vector<Transform*> out;
    if (!t) return out;
    for (auto& ch : t->gameObject()->children()) {
        if (!ch->IsAlive()) continue;
        // Looks at the child's own flag, so a grid under an inactive parent can still be laid out
        // before it is shown.
        if (hideInactive && !ch->activeSelf()) continue;
        out.push_back(ch->transform());
    }
    return out;
}

void SortLayoutChildren(std::vector<Transform*>& list, UIGrid::Sorting sorting, const UIGrid::Comparer& custom) {
    UIGrid::Comparer cmp;
    switch (sorting) {
        case UIGrid::Sorting::None:
            return;
        case UIGrid::Sorting::Alphabetic:
            cmp = UIGrid::SortByName;
            break;
        case UIGrid::Sorting::Horizontal:
            cmp = UIGrid::SortHorizontal;
            break;
        case UIGrid::Sorting::Vertical:
            cmp = UIGrid::SortVertical;
            break;
        case UIGrid::Sorting::Custom:
            cmp = custom;
            break;
    }
    // Custom sorting without a comparer keeps the child order; calling an empty std::function
    // would throw.
    if (!cmp) return;
    // The comparer must give a consistent order, as std::stable_sort has undefined behaviour
    // otherwise.
    std::stable_sort(list.begin(), list.end(), [&](Transform* a, Transform* b) { return cmp(a, b) < 0; });
}

int UIGrid::SortByName(Transform* a, Transform* b) {
    // Compares character by character, so "Item10" comes before "Item2".
    const int c = a->gameObject()->name().compare(b->gameObject()->name());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int UIGrid::SortHorizontal(Transform* a, Transform* b) {
    const float x = a->localPosition().x, y = b->localPosition().x;
    return x < y ? -1 : x > y ? 1 : 0;
}

int UIGrid::SortVertical(Transform* a, Transform* b) {
    // Top first.
    const float x = a->localPosition().y, y = b->localPosition().y;
    return x > y ? -1 : x < y ? 1 : 0;
}

std::vector<Transform*> UIGrid::GetChildList() const {
    auto list = LayoutChildren(transform(), hideInactive);
    // Snapped children keep the cell nearest to where they are, so their order has no effect on
    // the layout.
    if (arrangement != Arrangement::CellSnap) SortLayoutChildren(list, sorting, onCustomSort);
    return list;
}

Transform* UIGrid::GetChild(int index) const {
    auto list = GetChildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

int UIGrid::GetIndex(const Transform* t) const {
    auto list = GetChildList();
    auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void UIGrid::AddChild(Transform* t, bool sort) {
    if (!t || t == transform()) return;
    t->SetParent(transform(), true);
    if (sort) Reposition();
}

bool UIGrid::RemoveChild(Transform* t) {
    if (!t || t->parent() != transform()) return false;
    // The child moves up to the grid's own parent, keeping its world position, and the remaining
    // ones close the gap.
    t->SetParent(transform()->parent(), true);
    Reposition();
    return true;
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Update() {
    if (repositionNow_) Reposition();
}

void UIGrid::Reposition() {
    // Cleared first, so a request made by an onReposition handler survives until the next Update.
    repositionNow_ = false;
    if (!transform()) return;
    const auto list = GetChildList();
    int x = 0, y = 0, maxX = 0, maxY = 0;
    // Positions are collected before being written because the pivot shift depends on the extent
    // of the whole block.
    std::vector<Vector3> placed;
    placed.reserve(list.size());
    for (Transform* t : list) {
        Vector3 pos = t->localPosition();
        if (arrangement == Arrangement::CellSnap) {
            // With a width of 200, x 290 gives 1.45, rounds to 1 and lands on 200. A size of zero
            // leaves that axis alone and avoids dividing by it.
            if (cellWidth > 0) pos.x = static_cast<float>(mathf::RoundToInt(pos.x / cellWidth)) * cellWidth;
            if (cellHeight > 0) pos.y = static_cast<float>(mathf::RoundToInt(pos.y / cellHeight)) * cellHeight;
        } else if (arrangement == Arrangement::Horizontal) {
            pos = {cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), pos.z};
        } else {
            // Here x counts down the column and y counts columns, the reverse of the horizontal
            // case. Rows grow downward, hence the minus.
            pos = {cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), pos.z};
        }
        placed.push_back(pos);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // With maxPerLine 3 the fourth child starts the next line at x 0, y 1; with 0 the line
        // never wraps.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot != Pivot::TopLeft && arrangement != Arrangement::CellSnap) {
        const Vector2 po = PivotOffset(pivot);
        // These are the highest indices, not counts, so the block is measured from first cell
        // position to last. Three columns of 200 with a centred pivot give fx 200, and x 0, 200,
        // 400 become -200, 0, 200.
        const auto columns = static_cast<float>(arrangement == Arrangement::Horizontal ? maxX : maxY);
        const auto rows = static_cast<float>(arrangement == Arrangement::Horizontal ? maxY : maxX);
        const float fx = mathf::Lerp(0, columns * cellWidth, po.x);
        // Runs from the lowest row up to 0, since the rows lie below the origin.
        const float fy = mathf::Lerp(-rows * cellHeight, 0, po.y);
        for (auto& p : placed) {
            p.x -= fx;
            p.y -= fy;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetLocalPosition(placed[i]);
    if (keepWithinPanel) ConstrainWithinPanel();
    onReposition.Raise();
}

void UIGrid::ConstrainWithinPanel() {
    if (UIPanel* p = UIPanel::Find(transform())) p->ConstrainTargetToBounds(transform(), true);
}

}  // namespace engine::ui
