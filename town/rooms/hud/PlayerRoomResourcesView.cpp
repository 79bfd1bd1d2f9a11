/*
 * Shows the coupon balance and keeps it current by listening to the player's OnCouponsChanged.
 * Init subscribes, makes the panel transparent and sets the text; the show and hide animations
 * then fade the panel and report completion through OnShown and OnHidden. The subscription
 * captures a raw pointer to the view, so it has to be removed before the view goes away.
 */
#include "town/rooms/hud/PlayerRoomResourcesView.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

QM_COMPONENT(PlayerRoom::PlayerRoomResourcesView, "PlayerRoom.PlayerRoomResourcesView");

namespace PlayerRoom {

std::string PlayerRoomResourcesView::CouponsText(int coupons) {
    std::string text = std::to_string(coupons);
    // For example, 42 gets three spaces in front, while 123456 stays whole. The size test also
    // keeps the unsigned subtraction from wrapping around on long numbers.
    if (text.size() < CouponsWidth) text.insert(0, CouponsWidth - text.size(), ' ');
    return text;
}

void PlayerRoomResourcesView::Init() {
    QMViewController::Init();
    // The connection belongs to the profile that issued it, so it is removed before playerInfo is
    // replaced. Otherwise a repeated Init would leave the old handler in place.
    if (playerInfo) playerInfo->OnCouponsChanged.Remove(coupons_);
    playerInfo = PlayerController::Instance()->PlayerInfo();
    if (playerInfo) coupons_ = playerInfo->OnCouponsChanged.Add([this] { UpdateCoupons(); });
    // Starts at zero so that ShowAnimation has something to fade in from.
    if (auto* panel = resourcesPanel.Get(this)) panel->SetAlpha(0);
    // The flag is set only once the hook is present, so a later Init can still wire the button if
    // the hook was not installed the first time.
    if (auto* button = addButton.Get(this); button && !hooked_ && TownInterfaceHooks::initItemInfoLauncher) {
        hooked_ = true;
        TownInterfaceHooks::initItemInfoLauncher(button, CouponsItem, this);
    }
    UpdateCoupons();
}

void PlayerRoomResourcesView::UpdateCoupons() {
    if (auto* label = couponsLabel.Get(this)) label->SetText(CouponsText(playerInfo ? playerInfo->Coupons() : 0));
    ResetAndUpdateAnchors();
}

void PlayerRoomResourcesView::ShowAnimation() {
    engine::Ref<PlayerRoomResourcesView> self(this);
    auto* panel = resourcesPanel.Get(this);
    // With no panel to fade, completion is reported at once; otherwise the show would never
    // finish.
    if (!panel) return OnShown();
    Tweeners::TweenUIWidgetAlpha(panel, 1.f, FadeSeconds).setOnComplete([self] {
        if (auto* v = self.Get()) v->OnShown();
    });
}

void PlayerRoomResourcesView::HideAnimation() {
    engine::Ref<PlayerRoomResourcesView> self(this);
    auto* panel = resourcesPanel.Get(this);
    if (!panel) return OnHidden();
    // The callback runs after the fade, when the view may already be gone, hence the Ref and its
    // check.
    Tweeners::TweenUIWidgetAlpha(panel, 0.f, FadeSeconds).setOnComplete([self] {
        if (auto* v = self.Get()) v->OnHidden();
    });
}

void PlayerRoomResourcesView::OnAddClicked() {
    if (ItemInfoHooks::open)
        ItemInfoHooks::open(std::make_shared<InventoryModel::Item>(CouponsItem, 1), this, false, this);
}

// No action is needed here: a changed balance arrives through OnCouponsChanged.
void PlayerRoomResourcesView::BuyItem(const std::shared_ptr<InventoryModel::Item>&) {}

void PlayerRoomResourcesView::FindItem(const std::shared_ptr<InventoryModel::Item>&) {
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo("Map");
}

// Unsubscribes before the base class tears down, so a later coupon change cannot call into a
// destroyed view.
void PlayerRoomResourcesView::OnDestroyed() {
    if (playerInfo) playerInfo->OnCouponsChanged.Remove(coupons_);
    QMViewController::OnDestroyed();
}

}  // namespace PlayerRoom

void PlayerRoom::PlayerRoomResourcesView::Describe(engine::Schema<PlayerRoomResourcesView>& s) {
    s.Base<QMViewController>()
        .Field("couponsLabel", &PlayerRoomResourcesView::couponsLabel)
        .Field("resourcesPanel", &PlayerRoomResourcesView::resourcesPanel)
        .Field("addButton", &PlayerRoomResourcesView::addButton);
}
