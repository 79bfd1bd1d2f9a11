/*
 * Sells a room slot for coupons. A starter hands the window its slot, Init fills the caption, the
 * price cell and the button from the slot's node, and a tap sends the purchase through
 * PlayerRoomController. The node must therefore be set before Init runs. The purchase rests on the
 * node alone, so the scene slot may be null.
 */
#include "town/rooms/UnlockSlotView.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/ResourceAnalytics.h"
#include "town/map/RequirementItemsPanel.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomSlot.h"

QM_COMPONENT(PlayerRoom::UnlockSlotView, "PlayerRoom.UnlockSlotView");

namespace PlayerRoom {

// The node is taken from the scene slot at once and kept by shared ownership, so SetupModels need
// not ask the scene slot for it later. A null slot leaves both empty.
UnlockSlotStarter::UnlockSlotStarter(PlayerRoomSlot* slot) : slot_(slot), model_(slot ? slot->model() : nullptr) {}

void UnlockSlotStarter::SetupModels(ViewController* window) {
    auto* view = dynamic_cast<UnlockSlotView*>(window);
    if (!view) {
        engine::Debug::LogError("PlayerRoom/UnlockSlotWindow: the window is of another kind");
        return;
    }
    view->slot = slot_;
    view->slotModel = model_;
}

void UnlockSlotView::Init(PlayerRoomSlot* sceneSlot) {
    slot = sceneSlot;
    slotModel = sceneSlot ? sceneSlot->model() : nullptr;
    Init();
}

void UnlockSlotView::Init() {
    QMViewController::Init();
    playerInfo = PlayerController::Instance()->PlayerInfo();
    // This return comes before the button is hooked, so a window without a slot does not react to
    // taps on it.
    if (!slotModel) {
        engine::Debug::LogError("PlayerRoom/UnlockSlotWindow opened without a slot; it unlocks nothing");
        return;
    }
    if (auto* caption = CaptionLabel.Get(this))
        caption->SetText(LocalizationManager::GetLocalizedString(slotModel->GetDefaultLocalizationID()));
    auto* linker = requirementsLinker.Get(this);
    auto* panel = requirementItems.Get();
    // The linker is used only while no panel is held. A repeated Init keeps the loaded panel and
    // just hands it a fresh proxy with the price.
    if (!panel && linker && linker->Link())
        if (auto* control = linker->LoadedControl()) {
            control->transform()->SetLocalPosition({0, 0, 0});
            control->gameObject()->SetActive(true);
            panel = control->gameObject()->GetComponent<RequirementNPCWindowItemsPanel>();
        }
    requirementItems = panel;
    if (panel) {
        NPCRequirementItemsPanelProxy proxy;
        proxy.Items = {std::make_shared<InventoryModel::Item>(CouponsItem, slotModel->Price)};
        proxy.ItemsSearchMethod = NPCRequirementItemsPanelProxy::SearchMethod::Locations;
        proxy.SourceController = this;
        panel->Init(proxy);
    } else {
        engine::Debug::LogError("PlayerRoom/UnlockSlotWindow: no requirement panel; the price is not shown");
    }
    // The flag keeps a repeated Init from adding a second handler, which would run the purchase
    // twice per tap. The handler holds a Ref and checks it, so a tap after the window is gone does
    // nothing.
    if (auto* button = unlockButton.Get(this); button && !hooked_) {
        hooked_ = true;
        engine::Ref<UnlockSlotView> self(this);
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnBuyButtonClick();
        });
    }
}

bool UnlockSlotView::OnBuyButtonClick() {
    if (!slotModel) return false;
    // UnlockSlot decides whether the purchase goes through. After any refusal the front cell is
    // animated; it is the coupons cell, since Init passes a single item. The window stays open for
    // another try.
    if (!PlayerRoomController::Instance()->UnlockSlot(slotModel)) {
        auto* panel = requirementItems.Get();
        auto* cell = panel && !panel->ItemPanels.empty() ? panel->ItemPanels.front().Get() : nullptr;
        if (cell) cell->AnimateRequirementItem();
        return false;
    }
    // Raised before Close, so listeners run before the window starts closing.
    OnSlotUnlocked.Raise();
    const int level = playerInfo ? playerInfo->Level() : 0;
    ResourceAnalytics::NewDesignEvent(UnlockEvent, {{"PlayerLevel", static_cast<float>(level)}},
                                      {{"Slot", slotModel->Name()}});
    engine::Debug::Log("PlayerRoom: slot " + slotModel->GetFullPath() + " unlocked for " +
                       std::to_string(slotModel->Price) + " coupons");
    Close();
    return true;
}

// The item is ignored because coupons are the only thing this window asks for.
void UnlockSlotView::FindItem(const std::shared_ptr<InventoryModel::Item>&) {
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo("Map");
}

// Nothing is bought here; the panel is only told to update its cells.
void UnlockSlotView::BuyItem(const std::shared_ptr<InventoryModel::Item>&) {
    if (auto* panel = requirementItems.Get()) panel->UpdatePanels();
}

}  // namespace PlayerRoom

// The slot, its node and the player info are not listed, since the starter and Init set them at
// run time.
void PlayerRoom::UnlockSlotView::Describe(engine::Schema<UnlockSlotView>& s) {
    s.Base<QMViewController>()
        .Field("CaptionLabel", &UnlockSlotView::CaptionLabel)
        .Field("requirementsLinker", &UnlockSlotView::requirementsLinker)
        .Field("unlockButton", &UnlockSlotView::unlockButton);
}
