#pragma once
// A panel of needed items (key items of a location, weapons of a monster): one cell per needed entry with the
// counts held and needed. A cell is enough when the player holds its count on top of what the earlier cells of
// the same item already take, so two entries of one key need two keys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"
#include "player/ResourceAnalytics.h"

class DataNode;
class LocationModel;
class Timer;
class ViewController;
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// What a requirement panel is built from.
struct NPCRequirementItemsPanelProxy {
    enum class SearchMethod { Locations = 0, NPC = 1 };  // where a cell's find button looks for the item
    std::vector<std::shared_ptr<InventoryModel::Item>> Items;
    SearchMethod ItemsSearchMethod = SearchMethod::Locations;
    engine::Ref<ViewController> SourceController;
    // What is unlocked or attacked; a monster kind caps the needed counts at the player's monster item cap.
    std::shared_ptr<DataNode> TargetModel;
};

// One needed item.
class NPCNeededItemPanel : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> ItemSprite;
    engine::ui::ObjectRef<engine::ui::UILabel> FullCount;     // "held/needed" when enough
    engine::ui::ObjectRef<engine::ui::UILabel> NotFullCount;  // the same when short
    engine::ui::ObjectRef<engine::GameObject> EnableSubstrate, DisableSubstrate;
    std::shared_ptr<InventoryModel::Item> item;
    int takenBefore = 0;  // the count of the same item the earlier cells need
    int attentions = 0;   // attention animations played

    void Init(std::shared_ptr<InventoryModel::Item> needed, int before);
    int Held() const;
    bool IsEnough() const;
    // Redraws the counts and the substrate from the inventory.
    void UpdateGUI();
    // Takes the needed count from the inventory; false when it was not held.
    bool UseItem(ResourceAnalytics::ItemSpentType origin = ResourceAnalytics::ItemSpentType::Unlock);
    // A short pulse of the cell that points the player at it.
    void AnimateRequirementItem();

    static void Describe(engine::Schema<NPCNeededItemPanel>& s);
};

// The cells in a row, copied from an inactive cell template child.
class RequirementNPCWindowItemsPanel : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> cellTemplate;
    float cellWidth = 120;  // UI units between cell centres
    std::vector<engine::Ref<NPCNeededItemPanel>> ItemPanels;
    NPCRequirementItemsPanelProxy proxy;

    // Replaces the cells by one per needed entry; an entry naming no item node still gets its cell (logged).
    void Init(const NPCRequirementItemsPanelProxy& record);
    void UpdatePanels();
    // True when every cell is enough (also for no cell).
    bool IsAllItemsFound() const;
    // The first cell that is not enough, in panel order; null when none.
    NPCNeededItemPanel* FirstMissing() const;

    static void Describe(engine::Schema<RequirementNPCWindowItemsPanel>& s);
};

// The time left on a location's lock timer, as an unlock window shows it beside its requirement panel.
class LockTimerLabel {
public:
    LockTimerLabel() = default;
    LockTimerLabel(const LockTimerLabel&) = delete;
    LockTimerLabel& operator=(const LockTimerLabel&) = delete;
    ~LockTimerLabel() { Unhook(); }

    // Follows the location's lock timer: the label shows the time left at each tick, and onFinished runs once
    // the time is up, after the timer was let go. Without a lock timer the label's parent is hidden.
    void Watch(const std::shared_ptr<LocationModel>& model, engine::ui::UILabel* label,
               std::function<void()> onFinished);
    void Unhook();
    const std::shared_ptr<Timer>& timer() const { return timer_; }

private:
    void ShowTime();

    std::shared_ptr<Timer> timer_;
    engine::Ref<engine::ui::UILabel> label_;
    std::function<void()> onFinished_;
    engine::Connection tick_{}, finished_{};
};
