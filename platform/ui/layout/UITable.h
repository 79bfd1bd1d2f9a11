#pragma once
// Lays its children out in rows and columns sized by the children's own widget bounds, with padding
// around every cell; hidden children take no cell.
#include <vector>

#include "platform/ui/layout/UIGrid.h"

namespace engine::ui {

class UITable : public Behaviour {
public:
    enum class Direction { Down, Up };
    using Sorting = UIGrid::Sorting;

    // Cells per row; 0: one row.
    int columns = 0;
    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    // Where the table's origin sits on the laid-out block.
    Pivot pivot = Pivot::TopLeft;
    // Where a child sits in a cell larger than itself.
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    Vector2 padding;
    Event<> onReposition;
    UIGrid::Comparer onCustomSort;

    void SetRepositionNow(bool v) { repositionNow_ = v; }
    bool repositionNow() const { return repositionNow_; }

    std::vector<Transform*> GetChildList() const;
    void Reposition();

    static void Describe(Schema<UITable>& s) {
        s.RoundsNumbers()
            .Field("columns", &UITable::columns)
            .Field("direction", &UITable::direction)
            .Field("sorting", &UITable::sorting)
            .Field("pivot", &UITable::pivot)
            .Field("cellAlignment", &UITable::cellAlignment)
            .Field("hideInactive", &UITable::hideInactive)
            .Field("keepWithinPanel", &UITable::keepWithinPanel)
            .Field("padding", &UITable::padding);
    }

protected:
    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow_) Reposition();
    }

private:
    bool repositionNow_ = false;
};

QM_ENUM_NAMES(UITable::Direction, {UITable::Direction::Down, "Down"}, {UITable::Direction::Up, "Up"});

}  // namespace engine::ui
