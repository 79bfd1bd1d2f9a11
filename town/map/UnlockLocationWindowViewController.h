#pragma once
// The preview's pane of a location that still needs key items: a cell per key item with the counts held and
// needed, the time left on the location's lock timer, and the unlock button. With every item held the button
// takes them, counts the unlock and plays the unlock; 2.5 s later the preview cross-fades to its own pane. A
// lock timer that runs out while the pane is shown plays the same unlock without taking anything.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"
#include "town/map/RequirementItemsPanel.h"

class HOPreviewWindowController;
class LocationData;
class LocationModel;
namespace engine {
class Collider;
}
namespace engine::ui {
class UILabel;
}

class UnlockLocationWindowViewController : public SceneBehaviourEx {
public:
    static constexpr float UnlockDelaySeconds = 2.5f;     // from the unlock to the preview's cross-fade
    static constexpr float AnimatorsSeconds = 3.f;        // the unlock animation's length
    static constexpr float ItemFlightSeconds = 0.5f;      // the first cell's item flies to the lock picture
    static constexpr float SubstrateFadeSeconds = 0.75f;  // the first cell's substrates and counts cross-fade

    std::shared_ptr<LocationModel> Model;
    std::shared_ptr<LocationData> Data;
    engine::ui::ObjectRef<engine::GameObject> lockPicture;
    engine::ui::ObjectRef<RequirementNPCWindowItemsPanel> requirementsPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;  // its parent is hidden without a lock timer
    engine::ui::ObjectRef<engine::GameObject> buyButton;    // the unlock button, with its collider
    engine::ui::ObjectRef<engine::GameObject> animators;    // the unlock animation, inactive until the unlock
    engine::ui::ObjectRef<engine::GameObject> tokenParticles;
    LockTimerLabel lockTimer;
    engine::Ref<HOPreviewWindowController> hostView;

    void Init(HOPreviewWindowController* host);
    // The unlock button: points at the first missing item, or hands the items in and unlocks (once).
    void OnBuyAllClick();
    bool IsAllItemsFound() const;
    // An item was bought through the item window: the counts are redrawn while the pane is shown.
    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item);
    void FindItem(const std::shared_ptr<InventoryModel::Item>&) {}
    bool Unlocked() const { return unlocked_; }

    static void Describe(engine::Schema<UnlockLocationWindowViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void Unlock();
    void AnimateFirstCell();

    bool unlocked_ = false;
};
