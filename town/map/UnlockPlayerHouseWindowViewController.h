#pragma once
// The house's unlock window, "Map"/"UnlockPlayerHouseWindow": the key items of a room's location with the
// counts held and needed, and the time left on its lock timer. With every item held the unlock button takes
// them, reports the unlock and closes; the room itself is unlocked by its menu button once the window closed
// with nothing left to hand in. A lock timer that runs out closes the window without unlocking. The coin and
// crystal pad, with its plus buttons, comes and goes with the window.
#include <memory>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"
#include "town/map/RequirementItemsPanel.h"

class LocationData;
class LocationModel;
namespace engine::ui {
class UILabel;
}

class UnlockPlayerHouseWindowViewController : public QMViewController {
public:
    std::shared_ptr<LocationModel> Model;
    std::shared_ptr<LocationData> Data;
    engine::ui::ObjectRef<RequirementNPCWindowItemsPanel> requirementsPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;  // its parent is hidden without a lock timer
    engine::ui::ObjectRef<engine::GameObject> buyButton;
    LockTimerLabel lockTimer;
    engine::Ref<ViewController> ResourcesPad;  // the window's own pad; none without the store

    void Init() override;
    void Show() override;
    // The unlock button: points at the first missing item, or hands the items in and closes (once).
    void OnBuyAllClick();
    bool IsAllItemsFound() const;
    // An item was bought: the counts are redrawn, also while the window is hidden.
    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item);
    void FindItem(const std::shared_ptr<InventoryModel::Item>&) {}

    static void Describe(engine::Schema<UnlockPlayerHouseWindowViewController>& s);

protected:
    void OnHidden() override;
    void OnDestroyed() override;

private:
    void OpenResourcesPad();
    bool handedIn_ = false;
};

class UnlockPlayerHouseWindowStarter : public IWindowStarter {
public:
    UnlockPlayerHouseWindowStarter() = default;
    explicit UnlockPlayerHouseWindowStarter(std::shared_ptr<LocationModel> location) : model(std::move(location)) {}
    std::string GetGroup() const override { return "Map"; }
    std::string GetName() const override { return "UnlockPlayerHouseWindow"; }
    void SetupModels(ViewController* window) override;
    // Makes and shows the window over `parent`; null when it could not be made (logged).
    static UnlockPlayerHouseWindowViewController* Show(ViewController* parent, std::shared_ptr<LocationModel> location);

    std::shared_ptr<LocationModel> model;
};
