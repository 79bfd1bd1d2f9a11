#pragma once
// Lays its children out in cells of a fixed size, in rows or columns, optionally sorted; hidden children
// take no cell.
#include <functional>
#include <vector>

#include "platform/ui/UIFields.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical, CellSnap };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };
    using Comparer = std::function<int(Transform*, Transform*)>;

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    // Where the grid's origin sits on the laid-out block.
    Pivot pivot = Pivot::TopLeft;
    // Cells per row (per column when vertical); 0: one line.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    Event<> onReposition;
    // Order for Sorting::Custom: negative when the first goes first.
    Comparer onCustomSort;

    // Asks for a Reposition in the next frame update.
    void SetRepositionNow(bool v) { repositionNow_ = v; }
    bool RepositionNow() const { return repositionNow_; }
    bool repositionNow() const { return repositionNow_; }

    // The children that take cells, in layout order.
    std::vector<Transform*> GetChildList() const;
    Transform* GetChild(int index) const;
    int GetIndex(const Transform* t) const;
    // Makes `t` a child (keeping its world position) and, with `sort`, lays the grid out again.
    void AddChild(Transform* t, bool sort = true);
    bool RemoveChild(Transform* t);

    // Places every laid-out child in its cell now.
    void Reposition();
    void ConstrainWithinPanel();

    static int SortByName(Transform* a, Transform* b);
    static int SortHorizontal(Transform* a, Transform* b);
    static int SortVertical(Transform* a, Transform* b);

    static void Describe(Schema<UIGrid>& s) {
        s.RoundsNumbers()
            .Field("arrangement", &UIGrid::arrangement)
            .Field("sorting", &UIGrid::sorting)
            .Field("pivot", &UIGrid::pivot)
            .Field("maxPerLine", &UIGrid::maxPerLine)
            .Field("cellWidth", &UIGrid::cellWidth)
            .Field("cellHeight", &UIGrid::cellHeight)
            .Field("hideInactive", &UIGrid::hideInactive)
            .Field("keepWithinPanel", &UIGrid::keepWithinPanel);
    }

protected:
    void Start() override;
    void Update() override;

private:
    bool repositionNow_ = false;
};

QM_ENUM_NAMES(UIGrid::Arrangement, {UIGrid::Arrangement::Horizontal, "Horizontal"},
              {UIGrid::Arrangement::Vertical, "Vertical"}, {UIGrid::Arrangement::CellSnap, "CellSnap"});
QM_ENUM_NAMES(UIGrid::Sorting, {UIGrid::Sorting::None, "None"}, {UIGrid::Sorting::Alphabetic, "Alphabetic"},
              {UIGrid::Sorting::Horizontal, "Horizontal"}, {UIGrid::Sorting::Vertical, "Vertical"},
              {UIGrid::Sorting::Custom, "Custom"});

// The children of `t` that a layout counts, in child order.
std::vector<Transform*> LayoutChildren(const Transform* t, bool hideInactive);
// Sorts children for a layout (stable, so equal ones keep their child order).
void SortLayoutChildren(std::vector<Transform*>& list, UIGrid::Sorting sorting, const UIGrid::Comparer& custom);

}  // namespace engine::ui
