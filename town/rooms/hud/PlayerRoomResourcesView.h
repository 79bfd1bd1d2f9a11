#pragma once
// The room's coupons panel "PlayerRoom"/"PlayerRoomResourcesView", shown by the HUD beside a slot window: the
// coupon balance padded to five characters, and an add button that explains where coupons come from. The
// explanation's find action leaves the room for the town map. It fades in and out over half a second.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"
#include "player/items/IItemInfo.h"

class PlayerInfoModel;
namespace engine::ui {
class UILabel;
class UIWidget;
}  // namespace engine::ui

namespace PlayerRoom {

class PlayerRoomResourcesView : public QMViewController, public IItemInfoBuy, public IItemInfoFind {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr std::size_t CouponsWidth = 5;
    static inline const std::string CouponsItem = "Items.Resources.Coupons";

    engine::ui::ObjectRef<engine::ui::UILabel> couponsLabel;
    engine::ui::ObjectRef<engine::ui::UIWidget> resourcesPanel;
    engine::ui::ObjectRef<engine::GameObject> addButton;
    std::shared_ptr<PlayerInfoModel> playerInfo;

    // The balance as the label shows it: spaces in front up to five characters.
    static std::string CouponsText(int coupons);

    void Init() override;
    void ShowAnimation() override;
    void HideAnimation() override;
    void UpdateCoupons();
    void OnAddClicked();
    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    void FindItem(const std::shared_ptr<InventoryModel::Item>& item) override;

    static void Describe(engine::Schema<PlayerRoomResourcesView>& s);

protected:
    void OnDestroyed() override;

private:
    engine::Connection coupons_{};
    bool hooked_ = false;
};

class PlayerRoomResourcesStarter : public SimpleWindowStarter {
public:
    PlayerRoomResourcesStarter() : SimpleWindowStarter("PlayerRoom", "PlayerRoomResourcesView") {}
};

}  // namespace PlayerRoom
