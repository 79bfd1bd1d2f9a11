#pragma once
// The slot unlock window "PlayerRoom"/"UnlockSlotWindow": the slot's name and one requirement cell of coupons
// showing the player's coupons against the slot's price. The unlock button buys the slot (reported, then the
// window closes); with too few coupons the coupons cell pulses and the window stays.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "player/items/IItemInfo.h"

class ControlTemplateLinker;
class PlayerInfoModel;
class PlayerRoomSlot;
class PlayerRoomSlotModel;
class RequirementNPCWindowItemsPanel;
namespace engine::ui {
class UILabel;
}

namespace PlayerRoom {

class UnlockSlotView : public QMViewController, public IItemInfoFind, public IItemInfoBuy {
public:
    static inline const std::string CouponsItem = "Items.Resources.Coupons";
    static inline const std::string UnlockEvent = "PlayerRoomUnlockSlot";

    engine::ui::ObjectRef<engine::ui::UILabel> CaptionLabel;
    engine::ui::ObjectRef<ControlTemplateLinker> requirementsLinker;
    engine::ui::ObjectRef<engine::GameObject> unlockButton;
    engine::Event<> OnSlotUnlocked;
    engine::Ref<PlayerRoomSlot> slot;
    std::shared_ptr<PlayerRoomSlotModel> slotModel;  // the slot's node, also when no scene slot is at hand
    std::shared_ptr<PlayerInfoModel> playerInfo;
    engine::Ref<RequirementNPCWindowItemsPanel> requirementItems;

    void Init() override;
    void Init(PlayerRoomSlot* sceneSlot);
    // The unlock button: true when the slot was bought.
    bool OnBuyButtonClick();
    // The cell's find button: back to the town.
    void FindItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) override;

    static void Describe(engine::Schema<UnlockSlotView>& s);

private:
    bool hooked_ = false;
};

class UnlockSlotStarter : public IWindowStarter {
public:
    explicit UnlockSlotStarter(PlayerRoomSlot* slot);
    // A window for a slot node without its scene slot (the autoplay and tests).
    explicit UnlockSlotStarter(std::shared_ptr<PlayerRoomSlotModel> model) : model_(std::move(model)) {}
    std::string GetGroup() const override { return "PlayerRoom"; }
    std::string GetName() const override { return "UnlockSlotWindow"; }
    void SetupModels(ViewController* window) override;

private:
    engine::Ref<PlayerRoomSlot> slot_;
    std::shared_ptr<PlayerRoomSlotModel> model_;
};

}  // namespace PlayerRoom
