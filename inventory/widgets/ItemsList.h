#pragma once
// A row of item cells inside a window: one cell per item, copied from the row's cell template into its grid.
// Packs flagged ShouldBeDecomposed (or every pack, when forced) show their contents. Delayed, the cells are
// built once the parent window knows its real size; OnItemsListFullfilled follows the build. A strip that
// fits every cell is centred and cannot be dragged; cells load their atlases as they come into view.
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"

class ViewController;
namespace engine::ui {
class UIGrid;
class UIScrollView;
}  // namespace engine::ui

class ItemsList : public SceneBehaviourEx {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;

    engine::Event<> OnItemsListFullfilled;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> cellTemplate;  // carries an ItemsListTemplate
    engine::ui::ObjectRef<engine::GameObject> noRewards;
    engine::ui::ObjectRef<engine::ui::UIScrollView> scrollView;  // optional
    std::vector<engine::Ref<engine::GameObject>> cells;
    int visibleItemsCount = 2;  // cells that fit the strip, measured when centred

    // `container` is the location or pack the items come from (kept for the cells' information windows).
    void Init(std::shared_ptr<void> container, ViewController* parent, std::vector<ItemPtr> items, bool delayed,
              bool decomposePacks, bool showCounters);
    bool Built() const { return built_; }
    const std::vector<ItemPtr>& Rewards() const { return items_; }
    // Measures the strip, centres what fits and loads the cells in view (one more than fit).
    void Center();

    static void Describe(engine::Schema<ItemsList>& s);

protected:
    void OnDestroyed() override;

private:
    void Build();

    std::shared_ptr<void> container_;
    engine::Ref<ViewController> parent_;
    std::vector<ItemPtr> items_;
    bool showCounters_ = false;
    bool built_ = false;
    engine::Connection sizeInit_{};
};
