/*
 * Places children in a grid whose column widths and row heights come from the largest child in
 * each. Reposition measures the children, sums the sizes into cell starts, shifts the block by the
 * pivot and then moves each child. It runs at Start, on a direct call, or from Update after
 * SetRepositionNow.
 */
#include "platform/ui/layout/UITable.h"

#include <algorithm>

#include "platform/ui/panels/UIPanel.h"

namespace engine::ui {

QM_COMPONENT(UITable, "UITable");

std::vector<Transform*> UITable::GetChildList() const {
    auto list = LayoutChildren(transform(), hideInactive);
    SortLayoutChildren(list, sorting, onCustomSort);
    return list;
}

void UITable::Reposition() {
    // Cleared first, so a request made by an onReposition handler survives until the next Update.
    repositionNow_ = false;
    if (!transform()) return;
    const auto list = GetChildList();
    const std::size_t n = list.size();
    // The minimum of 1 keeps the divisions below valid when there are no children.
    const std::size_t cols = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(n, 1);
    // Rounds up: 7 children in 3 columns need 3 rows, and no children give 0 rows.
    const std::size_t rows = (n + cols - 1) / cols;

    std::vector<Bounds> cell(n);
    std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
    for (std::size_t i = 0; i < n; ++i) {
        cell[i] = uimath::CalculateRelativeWidgetBounds(list[i], list[i], !hideInactive);
        colWidth[i % cols] = std::max(colWidth[i % cols], cell[i].size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], cell[i].size().y);
    }
    // Each cell is its column's width and its row's height plus padding on both sides.
    std::vector<float> colStart(cols, 0), rowStart(rows, 0);
    // Widths 50 and 30 with padding.x 5 start the second column at 60 and make the total 100.
    for (std::size_t c = 1; c < cols; ++c) colStart[c] = colStart[c - 1] + colWidth[c - 1] + padding.x * 2;
    for (std::size_t r = 1; r < rows; ++r) rowStart[r] = rowStart[r - 1] + rowHeight[r - 1] + padding.y * 2;
    const float totalWidth = cols ? colStart[cols - 1] + colWidth[cols - 1] + padding.x * 2 : 0;
    const float totalHeight = rows ? rowStart[rows - 1] + rowHeight[rows - 1] + padding.y * 2 : 0;

    const Vector2 ca = PivotOffset(cellAlignment);
    const Vector2 po = PivotOffset(pivot);
    const float fx = mathf::Lerp(0, totalWidth, po.x);
    const float fy =
        direction == Direction::Down ? mathf::Lerp(-totalHeight, 0, po.y) : mathf::Lerp(0, totalHeight, po.y);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = i / cols, c = i % cols;
        const Bounds& b = cell[i];
        Vector3 pos = list[i]->localPosition();
        // Subtracting the minimum lines up the child's left edge rather than its origin, which may
        // lie anywhere in its bounds.
        pos.x = colStart[c] + padding.x + (colWidth[c] - b.size().x) * ca.x - b.min().x;
        // Downward rows run into negative y, so the child's top edge is the one lined up and the
        // spare height is counted from the top.
        if (direction == Direction::Down)
            pos.y = -(rowStart[r] + padding.y) - (rowHeight[r] - b.size().y) * (1 - ca.y) - b.max().y;
        else
            pos.y = rowStart[r] + padding.y + (rowHeight[r] - b.size().y) * ca.y - b.min().y;
        pos.x -= fx;
        pos.y -= fy;
        list[i]->SetLocalPosition(pos);
    }
    if (keepWithinPanel)
        if (UIPanel* p = UIPanel::Find(transform())) p->ConstrainTargetToBounds(transform(), true);
    onReposition.Raise();
}

}  // namespace engine::ui
