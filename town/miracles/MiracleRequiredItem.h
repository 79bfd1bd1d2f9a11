#pragma once
// One cell of the miracle windows: an item the build or upgrade needs, owned + "/" + needed, a mark once
// enough is owned and, while short, a button that shows a location holding the item. With the tween the count
// first reads one less, the icon and label grow, then the real count shows and both shrink back.
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"

class ItemModel;
class LocationModel;
class ViewController;
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

class MiracleRequiredItem : public SceneBehaviourEx {
public:
    static constexpr float IconTweenScale = 1.5f, LabelTweenScale = 2.f;
    static constexpr float TweenSeconds = 0.5f;  // each of grow, hold and shrink

    engine::ui::ObjectRef<engine::ui::UISprite> icon;
    engine::ui::ObjectRef<engine::ui::UILabel> count;
    engine::ui::ObjectRef<engine::GameObject> completed, findButton, loading;

    // Fills the cell for `item` (the count needed) inside `parentView`.
    void Init(ViewController* parentView, std::shared_ptr<InventoryModel::Item> item, bool withTween);
    // Shows the cell's location on the map and closes the window chain when it did.
    void OnFindClicked();

    bool IsCompleted() const { return isCompleted_; }
    bool CanBeFound() const { return container_ != nullptr; }
    const std::shared_ptr<InventoryModel::Item>& Model() const { return model_; }
    const std::shared_ptr<LocationModel>& Container() const { return container_; }

    static void Describe(engine::Schema<MiracleRequiredItem>& s);

private:
    void CountText(int owned) const;
    void Grow();
    void ShowRealCount();

    std::shared_ptr<InventoryModel::Item> model_;
    engine::Ref<ViewController> parent_;
    std::shared_ptr<LocationModel> container_;
    int owned_ = 0;
    bool isCompleted_ = false;
    bool findHooked_ = false;
};

// Fills a window's cells with `items`, the cell of `tweened` (if any) animated; surplus items get no cell.
void InitMiracleCells(ViewController* window, const std::vector<std::shared_ptr<InventoryModel::Item>>& items,
                      const std::vector<engine::ui::ObjectRef<MiracleRequiredItem>>& cells,
                      const std::shared_ptr<ItemModel>& tweened);
// Over every cell of the list: all completed, and (for the grid's place) whether any can be found.
struct MiracleCellsState {
    bool allCompleted = true, anyFindable = false, everyMissingFindable = true;
};
MiracleCellsState ReadMiracleCells(ViewController* window,
                                   const std::vector<engine::ui::ObjectRef<MiracleRequiredItem>>& cells);
// The grid goes to local height 0 when all cells are complete or none can be found.
void PlaceMiracleGrid(engine::GameObject* grid, const MiracleCellsState& cells);
